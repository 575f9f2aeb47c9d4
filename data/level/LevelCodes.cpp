/*
 * Decides which codes a level record may use and under which code a goal is counted. CanPlace
 * resolves a code to its kind in the block tables, compares the placement, and then checks that
 * the rest of the code holds what that kind reads from it. The goal methods translate a record's
 * goal and look it up in the same tables.
 */
#include "data/level/LevelCodes.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "data/GameDefine.h"

namespace lark {
namespace {

constexpr std::size_t kSofaKindLength = 4;

struct HitPointLooks {
    std::string_view kind;
    int most;
};

// A cushion has a hit effect for its last two points, a rope for four; a pudding's codes stop at
// six.
constexpr HitPointLooks kHitPointLooks[]{
    {GameDefine::BLOCK_WOOD_DEFAULT_CODE, 9},
    {GameDefine::BLOCK_CUSHION, 2},
    {GameDefine::BLOCK_BRICK_RED_DEFAULT_CODE, 9},
    {GameDefine::BLOCK_BRICK_GRAY_DEFAULT_CODE, 9},
    {GameDefine::BLOCK_POPCORN, 9},
    {GameDefine::BLOCK_ACRYLIC_DEFAULT_CODE, 9},
    {GameDefine::BLOCK_PUDDING_DEFAULT_CODE, 6},
    {GameDefine::BLOCK_ROPE_DEFAULT_CODE, 4},
    {GameDefine::TILE_HIDE_COVER_CODE, 9},
};

bool IsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::ranges::find(codes, code) != codes.end();
}

bool IsCountDigit(char c) {
    return c >= '1' && c <= '9';
}

// "R0_b3", "R1_b3", "Rr_b3", "T_b3" or "B_b3"; or without the "_", which would end a fixed drop
// list.
bool IsColouredSpecial(std::string_view code) {
    // Takes the code apart from its end: "R0_b3" loses "b3", then "_", and "R0" is left to
    // compare. The length test makes sure that something stands before the colour.
    if (code.size() < 3 || !LevelCodes::IsColour(code.substr(code.size() - 2))) return false;
    code.remove_suffix(2);
    if (code.ends_with('_')) code.remove_suffix(1);
    return IsOneOf(code, {"R0", "R1", "Rr", GameDefine::TNT, GameDefine::BOOMERANG});
}

bool CarriesWhatKindReads(std::string_view code, const BlockSpec& kind) {
    if (IsOneOf(kind.code, {GameDefine::ROCKET, GameDefine::TNT, GameDefine::BOOMERANG}))
        return IsColouredSpecial(code);
    // "tsf1x21" is 2 slots wide and 1 high.
    if (LevelCodes::IsSofa(kind.code))
        return code.size() >= 7 && IsCountDigit(code[5]) && IsCountDigit(code[6]);
    if (!kind.hasHitPoints) return true;
    // These two codes pass bare, without a digit; other kinds with hit points need one.
    if (IsOneOf(code, {GameDefine::BLOCK_WOOD_DEFAULT_CODE, GameDefine::BLOCK_CUSHION}))
        return true;
    if (!code.starts_with(kind.code)) return false;
    // The factory reads the last character alone: "ot99" would be a wood of 9.
    const std::string_view hitPoints = code.substr(kind.code.size());
    // A kind missing from the table has 0 as its most, so no digit passes for it. For a pudding 6
    // passes and 7 does not.
    return hitPoints.size() == 1 && IsCountDigit(hitPoints[0]) &&
           hitPoints[0] - '0' <= LevelCodes::MostHitPoints(kind.code);
}

}  // namespace

bool LevelCodes::IsColour(std::string_view code) {
    return code.size() == 2 && code[0] == 'b' && code[1] >= '1' && code[1] <= '7';
}

bool LevelCodes::IsRandomSpecial(std::string_view code) {
    return IsOneOf(code, {GameDefine::BLOCK_ROCKET_0_RANDOM, GameDefine::BLOCK_ROCKET_1_RANDOM,
                          GameDefine::BLOCK_ROCKET_ALL_RANDOM, GameDefine::BLOCK_TNT_RANDOM,
                          GameDefine::BLOCK_BOOMERANG_RANDOM});
}

bool LevelCodes::IsSofa(std::string_view code) {
    // The fourth character tells the sofas apart, and GoalCode cuts to that length, so a bare
    // "tsf" is not a sofa.
    return code.size() >= kSofaKindLength && code.starts_with("tsf");
}

int LevelCodes::MostHitPoints(std::string_view kindCode) {
    const auto* found = std::ranges::find(kHitPointLooks, kindCode, &HitPointLooks::kind);
    return found == std::end(kHitPointLooks) ? 0 : found->most;
}

bool LevelCodes::CanPlace(std::string_view code, Placement placement) const {
    if (code.empty()) return false;
    const bool isTile = placement == Placement::Tile || placement == Placement::TileCover;
    // Tiles and blocks find their kind by different rules, so the placement has to pick the
    // lookup.
    const BlockSpec* kind = tables_.blockSpecDB.getBlockSpec(
        isTile ? BlockTables::TileKindCode(code) : tables_.BlockKindCode(code));
    return kind && kind->placement == placement && CarriesWhatKindReads(code, *kind);
}

std::string LevelCodes::GoalCode(std::string_view levelCode) const {
    std::string code = tables_.goalCodeTable.GetDefaultCode(levelCode);
    // A code without an entry in the goal table stands for itself.
    if (code.empty()) code = levelCode;
    if (!IsSofa(code)) return code;
    // The two larger sofas share one goal.
    code.resize(kSofaKindLength);
    // The comparison needs the code already cut: "tsf1x21" has become "tsf1" here, so the size
    // digits play no part in the goal.
    if (code == GameDefine::TILE_HIDE_SOFA_CODE3) code = GameDefine::TILE_HIDE_SOFA_CODE2;
    return code + 'g';
}

bool LevelCodes::IsKnownGoal(std::string_view goalCode) const {
    if (goalCode.empty()) return false;
    const BlockSpecDB& kinds = tables_.blockSpecDB;
    // A goal may be named by a block's own code or by the goal code that some kind lists.
    return kinds.getBlockSpec(tables_.BlockKindCode(goalCode)) ||
           std::ranges::count(kinds.blockSpecList, goalCode, &BlockSpec::goal_code) > 0;
}

}  // namespace lark
