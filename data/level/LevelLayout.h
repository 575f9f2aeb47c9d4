#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/GameDefine.h"
#include "data/level/LevelData.h"
#include "data/tables/BlockTables.h"
#include "platform/Result.h"

namespace lark {

// What the strings of a LevelData mean, checked: every cell is on the board, the factories can make
// every code where it stands, no block or block cover lies on a pipe or in a hole, and whatever
// draws a random block has something to draw from. Lists keep the record's order.
struct LevelLayout {
    struct Cell {
        int col = 0;
        int row = 0;

        bool operator==(const Cell&) const = default;
    };

    // A tile or a cover.
    struct Piece {
        Cell cell;
        std::string code;

        bool operator==(const Piece&) const = default;
    };

    enum class Content {
        Empty,   // Open; the first drop fills it.
        Locked,  // Empty, and locked until the first drop. A pipe cell holds either.
        Hole,
        RandomGeneral,
        RandomSpecial,  // `code` says which kind: "R0_r", "R1_r", "Rr_r", "T_r" or "B_r".
        Fixed,          // The block `code`.
    };

    struct Slot {
        Content content = Content::Empty;
        std::string code;
    };

    struct DropRate {
        std::string code;
        int weight = 0;

        bool operator==(const DropRate&) const = default;
    };

    struct Goal {
        std::string code;
        int count = 0;

        bool operator==(const Goal&) const = default;
    };

    // Whether this build can make a kind. Without one, every kind counts as built.
    using KindCheck = std::function<bool(const BlockSpec& kind)>;

    // The layout, or what is wrong with the record. Changes and logs nothing. With `isBuilt`, a
    // code whose kind cannot be made is wrong too: the board would be left half built.
    static platform::Result<LevelLayout> Parse(const LevelData& level,
                                               const BlockTables& tables = BlockTables::Shipped(),
                                               const KindCheck& isBuilt = {});

    const Slot& SlotAt(Cell cell) const { return slots.at(cell.col).at(cell.row); }

    std::array<std::array<Slot, GameDefine::MAX_ROW>, GameDefine::MAX_COL> slots;  // [col][row]
    std::vector<Piece> tiles;
    std::vector<Piece> tileCovers;
    std::vector<Piece> blockCovers;
    std::vector<Cell> spawners;  // The slots they feed.

    // By spawner column. The fixed drops leave "br" out; an empty code spawns nothing.
    std::map<int, std::vector<std::string>> fixedDrops;
    std::vector<std::vector<DropRate>> dropRates;

    std::vector<Goal> goals;  // Each goal code once.
};

}  // namespace lark
