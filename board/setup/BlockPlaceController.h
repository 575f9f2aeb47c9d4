#pragma once

#include <map>
#include <string>
#include <vector>

#include "blocks/LevelTemplates.h"
#include "board/flow/IController.h"
#include "runtime/core/GameObject.h"

namespace lark {

class BlockBoard;
class BlockSpawner;
class MapDataManager;
class Tile;
class TilePipe;
class TileSlot;
struct LevelLayout;

// Builds the board of the loaded level, while it is still off-screen. In the scene's controller
// list it must stand before every controller that reads the board in its own LevelStart.
class BlockPlaceController final : public rt::Behaviour, public IController {
public:
    BlockBoard* blockBoard = nullptr;  // BlockBoard::Instance(), unless the scene sets another.
    std::string tile_template = kTileSlotTemplate;
    std::string blockSpawnerTemplate = kBlockSpawnerTemplate;

    rt::Ref<rt::GameObject> waterEffect;

    // Throws for a level record that is not valid, before anything is built.
    void LevelStart() override;
    // Returns the blocks to their pool. Slots, tiles and spawners go with the scene.
    void LevelFinish() override;

    // Lays the strip of water over the level's water tiles, once the board has slid in.
    void PlaceBringdownWaterEffect();

    // How many fixed blocks of each code the level placed.
    const std::map<std::string, int>& dicExtraBlock() const { return dicExtraBlock_; }

    // These connect each column's spawner anew: to its highest slot that is no pipe, or to its top.
    void ResetSpawner();
    void ConnectBlockSpawner();
    // Lays three hide covers as floor tiles, to look at.
    void PlaceTileModeCover();
    void CheckBottomSlot() {}
    void SaveToPoolExtraBlocks() {}

private:
    void placeTilesSlots();
    void PlaceLoadTile(const LevelLayout& layout);
    void PlacePipes();
    void PlaceLoadTileCover(const LevelLayout& layout);
    void PlaceLoadSpawner(const LevelLayout& layout);
    void PlaceLoadBlocks(const LevelLayout& layout);
    void PlaceFixedBlock(TileSlot& slot, const std::string& code);
    void ReplaceBricksPattern();
    void PlaceLoadedBlockCover(const LevelLayout& layout);
    void ClipBlocksToTheBoard();
    void CheckSplashModeGoalTileCount();
    void SetBringDownBottomTile();

    template <class T>
    T& MakeOnBoard(const std::string& templateName, rt::Vec3 localPosition);
    TileSlot& SlotAt(int col, int row) const;

    MapDataManager* mapDataManager_ = nullptr;
    std::map<int, BlockSpawner*> blockSpawners_;  // By column.
    std::vector<Tile*> waterTiles_;
    std::vector<TilePipe*> pipeTiles_;
    std::map<std::string, int> dicExtraBlock_;
};

}  // namespace lark
