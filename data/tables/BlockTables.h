#pragma once

#include <string>
#include <string_view>

#include "data/tables/BlockCodeTable.h"
#include "data/tables/BlockSpec.h"

namespace lark {

// The authored tables of block and tile kinds, as the factories and the level parser share them.
struct BlockTables {
    BlockSpecDB blockSpecDB;
    BlockCodeTable blockDefaultCodeTable;  // A level's block code to the code of its kind record.
    BlockCodeTable goalCodeTable;          // A level's goal code to the kinds' goal_code.

    // "blockTables.json" of the read-only folder, read on first use and kept while the runtime
    // lasts. When it cannot be used: an error line and empty tables, under which no level is valid.
    static const BlockTables& Shipped();

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, blockSpecDB, blockDefaultCodeTable, goalCodeTable);
    }
};

}  // namespace lark
