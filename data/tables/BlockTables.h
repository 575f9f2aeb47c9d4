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

    // The code of the kind record behind a level's block code: "R0_b3" is an "R", "ot3" an "ot".
    std::string BlockKindCode(std::string_view code) const;
    // The same for a tile code: "th2" is a "th", "tsf1x21" a "tsf1".
    static std::string TileKindCode(std::string_view code);

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, blockSpecDB, blockDefaultCodeTable, goalCodeTable);
    }
};

}  // namespace lark
