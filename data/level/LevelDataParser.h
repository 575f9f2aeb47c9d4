#pragma once

#include <memory>
#include <string_view>

#include "data/level/LevelLayout.h"
#include "runtime/core/Behaviour.h"

namespace lark {

// Hands a level's drop tables to the board map and its goals to the per-level state.
class LevelDataParser final : public rt::Behaviour {
public:
    // A missing or malformed record is an error line and false, and nothing is changed.
    bool Parse(std::shared_ptr<LevelData> levelData);

    // Set by the level scene: a record with a kind that it cannot make is refused as malformed.
    LevelLayout::KindCheck isKindBuilt;

    // Of the last record that was accepted.
    const LevelLayout& layout() const { return layout_; }

    static bool CheckSofa(std::string_view code);
    static bool CheckToaster(std::string_view code);
    static bool CheckPudding(std::string_view code);
    static bool CheckRope(std::string_view code);
    static bool CheckWood(std::string_view code);

private:
    void ParseDefaultDropBlocks() const;
    void ParseDropRate() const;
    void ParseGoalDatas() const;
    void ParseBringDownMaxCount() const;

    std::shared_ptr<LevelData> _levelData;
    LevelLayout layout_;
};

}  // namespace lark
