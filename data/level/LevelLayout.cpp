/*
 * Turns the text fields of a level record into a LevelLayout, or into one reason why the record is
 * refused. Parse runs a LayoutReader for a single reading, which goes through the fields in a
 * fixed order because later steps look at what earlier ones stored: the drop rates, the tiles and
 * then the slots. A fault is thrown as a Rejection from any depth and caught in Parse, so a
 * half-filled layout does not get out.
 */
#include "data/level/LevelLayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/Decimal.h"
#include "data/level/LevelCodes.h"
#include "runtime/core/Format.h"

namespace lark {
namespace {

using Cell = LevelLayout::Cell;
using Content = LevelLayout::Content;
using Texts = std::vector<std::string_view>;

// Keeps empty pieces.
Texts Split(std::string_view text, char separator) {
    Texts pieces;
    // "a//b" gives "a", "" and "b", and an empty text gives one empty piece, so the result has at
    // least one element. The pieces point into the text, which has to outlive them.
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos;) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

// One reading of one record. The first fault ends it with a Rejection.
class LayoutReader {
public:
    struct Rejection {
        std::string reason;
    };

    LayoutReader(const LevelData& level, const BlockTables& tables,
                 const LevelLayout::KindCheck& isBuilt)
        : level_(level), tables_(tables), codes_(tables), isBuilt_(isBuilt) {}

    // Callable on a temporary alone, because it moves the layout out and leaves the reader used
    // up.
    LevelLayout Read() && {
        CheckNumbers();
        ReadFixedDrops();
        ReadDropRates();
        ReadGoals();
        layout_.tiles = ReadPieces("tile", level_.tile, Placement::Tile);
        layout_.tileCovers =
            ReadPieces("tile_cover_data", level_.tile_cover_data, Placement::TileCover);
        // Needs the tiles, to find the pipes, and the drop rates, to know whether a random slot
        // can get a colour.
        ReadSlots();
        // Comes after the slots because a spawner over a hole is let off the need for drop rates.
        ReadSpawners();
        ReadBlockCovers();
        return std::move(layout_);
    }

private:
    void CheckNumbers() {
        const auto check = [this](const char* field, int value, int max) {
            // Sets the field name for the message, as each reading step does before its first
            // check.
            field_ = field;
            Require(value >= 0 && value <= max, std::to_string(value), "is out of range");
        };
        check("game_mode", level_.game_mode, GameDefine::SPLASH_MODE);
        check("move", level_.move, INT_MAX);
        // In other modes the count is not checked, so a negative one does not refuse the record.
        if (level_.game_mode == GameDefine::BRING_DOWN_MODE)
            check("bringdown_max_count", level_.bringdown_max_count, INT_MAX);
    }

    void ReadFixedDrops() {
        field_ = "drop_block_data";
        // A group's position is its column: "b1/b2__b3" gives column 0 two codes and column 2 one.
        // Column 1 gets no entry at all, and CanFeed relies on that when it asks whether a column
        // has a fixed list.
        const Texts groups = Split(level_.drop_block_data, '_');
        for (int column = 0; column < std::ssize(groups); ++column) {
            if (groups[column].empty()) continue;
            for (const std::string_view code : Split(groups[column], '/')) {
                // A random entry leaves nothing behind, so a group of nothing else makes no list.
                // An empty entry is kept as an empty string, without a check.
                if (code == GameDefine::BLOCK_RANDOM) continue;
                if (!code.empty()) RequireCode(code, Placement::Block);
                layout_.fixedDrops[column].emplace_back(code);
            }
        }
    }

    void ReadDropRates() {
        field_ = "drop_rate";
        // Wider than the weights, so the sum can pass INT_MAX and be caught below instead of
        // overflowing.
        std::int64_t total = 0;
        for (const std::string_view group : Split(level_.drop_rate, '|')) {
            // An empty group gets its entry too; otherwise the columns after it would shift.
            auto& rates = layout_.dropRates.emplace_back();
            for (const std::string_view entry : Split(group, '/')) {
                const Texts parts = Split(entry, '_');
                // An entry without an amount, such as "b1" or "b1_", is passed over, not refused.
                if (parts.size() < 2 || parts[1].empty()) continue;
                auto [code, weight] = ReadCodeAndAmount(entry, parts);
                if (code != GameDefine::BLOCK_RANDOM) RequireCode(code, Placement::Block);
                total += weight;
                Require(total <= INT_MAX, entry, "makes the total weight too large");
                // One colour in any column is enough. The slots and block covers ask for this flag
                // later.
                canDrawColour_ |= LevelCodes::IsColour(code);
                rates.push_back({std::move(code), weight});
            }
        }
    }

    void ReadGoals() {
        field_ = "goal_data";
        for (const std::string_view goal : Split(level_.goal_data, '/')) {
            // An empty item ends the list: of "b1_10//b2_5" the first goal alone is read.
            if (goal.empty()) break;
            const Texts parts = Split(goal, '_');
            if (parts.size() < 2) continue;
            const auto [levelCode, count] = ReadCodeAndAmount(goal, parts);
            std::string code = codes_.GoalCode(levelCode);
            Require(codes_.IsKnownGoal(code), goal, "names no known goal");
            RequireCollectable(goal, code);
            // Different codes in the record can translate to the same goal. The later count then
            // replaces the earlier one: 5 and then 8 make 8, not 13.
            const auto earlier = std::ranges::find(layout_.goals, code, &LevelLayout::Goal::code);
            if (earlier != layout_.goals.end()) {
                earlier->count = count;
            } else {
                layout_.goals.push_back({std::move(code), count});
            }
        }
    }

    // code_amount or code_subcode_amount.
    std::pair<std::string, int> ReadCodeAndAmount(std::string_view item, const Texts& parts) const {
        std::string code(parts[0]);
        // "b1_30" is "b1" with 30, and "R0_b3_20" is "R0_b3" with 20. Parts after the third are
        // ignored.
        const bool hasSubCode = parts.size() > 2;
        if (hasSubCode) code.append("_").append(parts[1]);
        const std::optional<int> amount = ParseDecimal(parts[hasSubCode ? 2 : 1]);
        Require(amount && *amount >= 0, item, "needs a decimal number of 0 or more");
        return {std::move(code), *amount};
    }

    std::vector<LevelLayout::Piece> ReadPieces(const char* field, std::string_view text,
                                               Placement placement) {
        field_ = field;
        // The cells are compared within this one field, so a tile and a tile cover may share a
        // cell.
        std::vector<LevelLayout::Piece> pieces;
        for (const std::string_view item : Split(text, '/')) {
            const Texts parts = Split(item, '_');
            // A block cover item without a "_" is skipped, while the same item in a tile field is
            // refused by the next check.
            if (item.empty() || (placement == Placement::BlockCover && parts.size() < 2)) continue;
            Require(parts.size() == 3, item, "is not col_row_code");
            const Cell cell = ReadCell(item, parts);
            RequireCode(parts[2], placement);
            // Floor tiles may share a cell: a hidden object can lie on another floor.
            Require(placement == Placement::Tile ||
                        std::ranges::count(pieces, cell, &LevelLayout::Piece::cell) == 0,
                    item, "covers a cell twice");
            pieces.push_back({cell, std::string(parts[2])});
        }
        return pieces;
    }

    Cell ReadCell(std::string_view item, const Texts& parts) const {
        // Text that is no number becomes -1, so the range check below refuses it along with cells
        // off the board.
        const int col = ParseDecimal(parts[0]).value_or(-1);
        const int row = ParseDecimal(parts[1]).value_or(-1);
        Require(col >= 0 && col < GameDefine::MAX_COL && row >= 0 && row < GameDefine::MAX_ROW,
                item, "names no cell of the board");
        return {col, row};
    }

    void ReadSpawners() {
        field_ = "general_generator";
        for (const std::string_view item : Split(level_.general_generator, '/')) {
            if (item.empty()) continue;
            const Texts parts = Split(item, '_');
            // Further parts are allowed and ignored: "3_0_x" is column 3, row 0.
            Require(parts.size() >= 2, item, "is not col_row");
            const Cell cell = ReadCell(item, parts);
            Require(CanFeed(cell), item, "has no drop rates for its column");
            RequireNoPipeBelow(item, cell);
            layout_.spawners.push_back(cell);
        }
    }

    // An empty group will do for a spawner that plays out a fixed list, or that stands over a hole.
    bool CanFeed(Cell cell) const {
        // Guards the index below, and holds for every spawner: with two groups, one in column 2 is
        // refused even if it has a fixed list or stands over a hole.
        if (cell.col >= std::ssize(layout_.dropRates)) return false;
        return !layout_.dropRates[cell.col].empty() || layout_.fixedDrops.contains(cell.col) ||
               layout_.SlotAt(cell).content == Content::Hole;
    }

    void ReadSlots() {
        field_ = "block_data";
        const Texts items = Split(level_.block_data, '/');
        // The loops below take one item per slot without looking for the end, so the count has to
        // match first.
        Require(items.size() == GameDefine::MAX_COL * GameDefine::MAX_ROW,
                std::to_string(items.size()), "items are not one per slot");
        // The items run down one column before the next begins: the item for a cell is number col
        // * MAX_ROW + row, counted from 0.
        auto item = items.begin();
        for (int col = 0; col < GameDefine::MAX_COL; ++col) {
            for (int row = 0; row < GameDefine::MAX_ROW; ++row) {
                layout_.slots[col][row] = ReadSlot({col, row}, *item++);
            }
        }
    }

    LevelLayout::Slot ReadSlot(Cell cell, std::string_view item) const {
        if (item.empty()) return {Content::Empty};
        if (item == "0") return {Content::Hole};
        if (item == "bla") return {Content::Locked};
        // Stands after the three returns above, so an empty, hole or locked slot may share a cell
        // with a pipe.
        Require(!IsPipe(cell), item, "lies on a pipe");

        const bool isGeneral = item == GameDefine::BLOCK_RANDOM;
        if (isGeneral || LevelCodes::IsRandomSpecial(item)) {
            RequireColourToDraw(item);
            // A random special skips CanPlace, so its kind is looked up and checked here.
            if (!isGeneral) RequireBuilt(item, Placement::Block);
            return {isGeneral ? Content::RandomGeneral : Content::RandomSpecial, std::string(item)};
        }
        RequireCode(item, Placement::Block);
        return {Content::Fixed, std::string(item)};
    }

    void ReadBlockCovers() {
        layout_.blockCovers =
            ReadPieces("block_cover_data", level_.block_cover_data, Placement::BlockCover);
        for (const auto& [cell, code] : layout_.blockCovers) {
            // Reads the finished slots and tiles, so this step has to follow both.
            const Content below = layout_.SlotAt(cell).content;
            Require(below != Content::Hole && !IsPipe(cell), code, "lies on a pipe or in a hole");
            // A cover on an empty slot gets a random block to lie on.
            if (below == Content::Empty || below == Content::Locked) RequireColourToDraw(code);
        }
    }

    // Only some kinds count for a goal when they go; a goal of any other could never be met.
    void RequireCollectable(std::string_view goal, std::string_view code) const {
        // IsKnownGoal is also content with a code that merely resolves to a block. Here some kind
        // has to list it as its goal code, unless it is a coloured boomerang.
        const auto& kinds = tables_.blockSpecDB.blockSpecList;
        const bool someKindCounts = std::ranges::count(kinds, code, &BlockSpec::goal_code) > 0;
        Require(someKindCounts || IsBoomerangGoal(code), goal, "names a goal that nothing counts");
    }

    // "B_b3", "r_boo_b3" and "t_boo_b3": the boomerangs count by their colour.
    static bool IsBoomerangGoal(std::string_view code) {
        for (const std::string_view kind : {"B_", "r_boo_", "t_boo_"}) {
            if (code.starts_with(kind) && LevelCodes::IsColour(code.substr(kind.size()))) {
                return true;
            }
        }
        return false;
    }

    // It would put its blocks inside the pipe, out of sight and yet matchable.
    void RequireNoPipeBelow(std::string_view item, Cell cell) const {
        Require(!IsPipe(cell), item, "feeds a pipe");
    }

    bool IsPipe(Cell cell) const {
        // Looks through all tiles, since floor tiles may share a cell and the pipe need not be the
        // first.
        return std::ranges::any_of(layout_.tiles, [&](const LevelLayout::Piece& tile) {
            return tile.cell == cell && tile.code == GameDefine::TILE_PIPE;
        });
    }

    void RequireColourToDraw(std::string_view item) const {
        Require(canDrawColour_, item, "needs a general block among the drop rates");
    }

    void RequireCode(std::string_view code, Placement placement) const {
        // Goes first, so that a malformed code is reported as such and not as a kind that cannot
        // be made.
        Require(codes_.CanPlace(code, placement), code, "is not a code that can stand there");
        RequireBuilt(code, placement);
    }

    // A kind without a template would throw halfway through building the board, or in the middle
    // of a turn when it drops.
    void RequireBuilt(std::string_view code, Placement placement) const {
        // Without a check from the caller, every kind passes.
        if (!isBuilt_) return;
        const bool isTile = placement == Placement::Tile || placement == Placement::TileCover;
        const BlockSpec* kind = tables_.blockSpecDB.getBlockSpec(
            isTile ? BlockTables::TileKindCode(code) : tables_.BlockKindCode(code));
        // The kind can be null here for a random special, which comes without the lookup in
        // CanPlace.
        Require(kind && isBuilt_(*kind), code, "is of a kind that this version cannot make yet");
    }

    void Require(bool holds, std::string_view item, const char* fault) const {
        constexpr std::size_t kQuotedLength = 40;
        if (!holds)
            throw Rejection{
                // A move count of -1 reads: move: "-1" is out of range. Long items are cut to 40
                // characters.
                rt::Format("{0}: \"{1}\" {2}", field_, item.substr(0, kQuotedLength), fault)};
    }

    const LevelData& level_;
    const BlockTables& tables_;
    const LevelCodes codes_;
    // A reference, like the level and the tables: the caller's objects have to last as long as the
    // reader, which lives for one expression in Parse.
    const LevelLayout::KindCheck& isBuilt_;
    LevelLayout layout_;
    const char* field_ = "";
    bool canDrawColour_ = false;
};

}  // namespace

platform::Result<LevelLayout> LevelLayout::Parse(const LevelData& level, const BlockTables& tables,
                                                 const KindCheck& isBuilt) {
    try {
        return LayoutReader(level, tables, isBuilt).Read();
    } catch (LayoutReader::Rejection& rejection) {
        // Only a Rejection becomes a Failure; other exceptions, such as a failed allocation, pass
        // on to the caller.
        return platform::Failure{std::move(rejection.reason)};
    }
}

}  // namespace lark
