#pragma once

#include <string_view>
#include <vector>

#include "board/model/Tile.h"

namespace lark {

// Stand-in: the cover over a hidden object, "th" and a digit of hit points. It wears down and
// leaves, but without effect or sound.
class TileHideCover : public Tile {
public:
    int hp() const { return hp_; }

    void OnFromPool() override { hp_ = 1; }
    void SetOriginalCode(std::string_view code) override;
    void SetIcon(std::string_view iconName) override;
    void OnDamage(Block* block) override;

private:
    int hp_ = 1;
};

// An object under the covers, which reaches right and down from the slot it is added to.
class TileHideGoal : public Tile {
public:
    int ColRange = 1;
    int RowRange = 1;

    void OnAttchedTile(TileSlot& tile) override;
    // Collects the object once none of its slots has a cover.
    void CheckAllCoverBroken();

    virtual void Collecting() {}
    virtual void ReplacePos() {}

protected:
    std::vector<TileSlot*> connectedAllSlots_;
};

// Stand-in: takes the area its code names ("tsf1x21" is 2 wide and 1 high), but is not collected.
class TileHideSofa : public TileHideGoal {
public:
    void SetOriginalCode(std::string_view code) override;
    void OnAttchedTile(TileSlot& tile) override;
    void ReplacePos() override;
};

}  // namespace lark
