#pragma once

#include <string>
#include <string_view>

#include "data/tables/BlockTables.h"

namespace lark {

// The rules for the block, tile and goal codes that a level record may use.
class LevelCodes {
public:
    explicit LevelCodes(const BlockTables& tables) : tables_(tables) {}

    // "b1" to "b7".
    static bool IsColour(std::string_view code);
    // "R0_r", "R1_r", "Rr_r", "T_r" or "B_r".
    static bool IsRandomSpecial(std::string_view code);
    static bool IsSofa(std::string_view code);
    // The most hit points that the kind's looks can show, each with its icon and its hit effect; 0
    // for a kind without hit points. A level gives a kind one digit from 1 to that.
    static int MostHitPoints(std::string_view kindCode);

    // Whether the code names a kind that belongs there, with all that the kind reads from its code.
    bool CanPlace(std::string_view code, Placement placement) const;

    // The code under which the running level counts a goal of the record.
    std::string GoalCode(std::string_view levelCode) const;
    bool IsKnownGoal(std::string_view goalCode) const;

private:
    const BlockTables& tables_;
};

}  // namespace lark
