#pragma once

#include "board/model/Tile.h"

namespace lark {

// Where a pipe tile stands in a vertical run of them.
enum class TILE_PIPE_POS { ONLY, TOP, MID, BOT };

// Blocks fall through its slot and never rest in it.
class TilePipe : public Tile {
public:
    // Gives the tile its body, and an opening at each end of the run.
    void SetVerticalPosition(TILE_PIPE_POS pos);
};

// The two openings of the effect "FX_PipeB".
class PipeEntranceOnOff final : public rt::Behaviour {
public:
    rt::GameObject* topEntrance = nullptr;
    rt::GameObject* botEntrance = nullptr;

    void SetType(TILE_PIPE_POS pos);
};

// A falling flamingo stops on it.
class TileWater : public Tile {};

// The floor that the splash mode spreads. An effect shows in place of its own sprite.
class TileSplash : public Tile {
public:
    void OnAttchedTile(TileSlot& tile) override;
    void PlaySplashEffect(TileSlot& tile);
};

}  // namespace lark
