#pragma once

#include <string_view>
#include <vector>

#include "board/model/Tile.h"

namespace lark {

// The cover over a hidden object, "th" and a digit of hit points.
class TileHideCover : public Tile {
public:
    static constexpr float kEffectSeconds = 0.8f;

    int hp() const { return hp_; }

    void OnFromPool() override { hp_ = 1; }
    void SetOriginalCode(std::string_view code) override;
    void SetIcon(std::string_view iconName) override;
    void OnDamage(const Attacker* attacker) override;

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

// A sofa: "tsf", its type, any character, then its width and height ("tsf1x21" is 2 wide and 1
// high). Uncovered, it hits every block on it, and flies to its goal if it is one.
//
// It is drawn over the whole of its area, one cell of picture to a slot.
class TileHideSofa : public TileHideGoal {
public:
    static constexpr float kSlotLockSeconds = 0.5f;
    static constexpr float kTakeOffSeconds = 0.55f;
    static constexpr float kFlightSeconds = 1;

    void OnFromPool() override;
    void SetOriginalCode(std::string_view code) override;
    void OnAttchedTile(TileSlot& tile) override;
    void Collecting() override;
    void ReplacePos() override;

    int width() const { return _w; }
    int height() const { return _h; }
    // The effect's trigger for the flight: "SofaA_Y2", "SofaB_G2", "SofaB_G1h"...
    std::string FlightTrigger() const;

private:
    void FlyToGoal(const std::string& goalCode);

    int _w = 1;
    int _h = 1;
    char _type = '1';
};

}  // namespace lark
