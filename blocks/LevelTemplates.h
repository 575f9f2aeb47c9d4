#pragma once

namespace lark {

// The board's own objects, which are not pooled.
inline constexpr char kTileSlotTemplate[] = "TileSlot";
inline constexpr char kBlockSpawnerTemplate[] = "BlockSpawner";

// Registers the template of every block, tile and effect that exists, and of the board's slots and
// spawners, and creates the pools "Block", "Effect" and "TilePool". Once per level scene.
void InstallLevelTemplates();
// Only the templates: what tells which kinds are built (IsKindBuilt), outside a level scene too.
void RegisterLevelTemplates();

}  // namespace lark
