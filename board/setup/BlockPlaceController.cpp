/*
 * Builds the board of the loaded level. LevelStart parses the level into a layout and places it in
 * layers that lean on the ones before: slots, tiles, pipes, tile covers, spawners, blocks, brick
 * patterns, block covers, then the clip area. MapDataManager holds the slots that later passes
 * look up, while the water and pipe lists and the spawners by column carry finds from one pass to
 * another. Reconnecting spawners, the water strip and the hide covers lie outside that run and
 * need a board already placed.
 */
#include "board/setup/BlockPlaceController.h"

#include <algorithm>

#include "blocks/effects/EffectFactory.h"
#include "blocks/obstacles/BlockBrick.h"
#include "blocks/obstacles/Obstacles.h"
#include "blocks/tiles/FloorTiles.h"
#include "blocks/tiles/HideTiles.h"
#include "board/drop/BlockSpawner.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileFactory.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "board/setup/BlockBoard.h"
#include "board/setup/MapAppearAndDisAppearEffect.h"
#include "board/setup/RandomBlockPlaceController.h"
#include "data/level/LevelLayout.h"
#include "runtime/core/Error.h"
#include "runtime/core/World.h"
#include "runtime/render/Renderer.h"

namespace lark {
namespace {

constexpr rt::Vec3 kOneSlotUp{0, 1, 0};
constexpr rt::Vec3 kBottomMarkOffset{0, -0.3f, 0};
constexpr char kClipName[] = "BlockClip";
constexpr float kFrameSize = 1.12f;  // A slot's frame, which outlines the board.

// Throws when no level is loaded or the layout does not parse, with the parser's reason in the
// message. LevelStart calls it first, so a failure comes before any slot is made.
LevelLayout LoadedLayout() {
    const auto& level = IngameDataStorage::Instance()->loadedLevelData;
    if (!level) throw rt::Error("No level is loaded");
    auto layout = LevelLayout::Parse(*level, *BlockFactory::Instance()->tables);
    if (!layout) throw rt::Error("The level cannot be built: " + layout.error());
    return std::move(*layout);
}

bool HasPipe(const TileSlot* slot) {
    // A null slot is a normal answer here: PlacePipes asks for the rows above and below a pipe,
    // which can lie off the map.
    return slot && dynamic_cast<TilePipe*>(slot->GetConnectedTile());
}

// A slot without a block passes the last test, since dynamic_cast of null gives null, so empty
// playable slots need a splash too.
bool NeedsSplash(const TileSlot* slot) {
    return slot->IsPlayable() && !slot->IsSplashTile() &&
           !dynamic_cast<BlockToaster*>(slot->getBlock());
}

void PlaceRandomBlocks(const SlotList& generalSlots,
                       const std::vector<RANDOM_SPECIAL_BLOCK_PLACE_DATA>& specials) {
    RandomBlockPlaceController random;
    random.RandomGeneralBlockPlace(generalSlots);
    random.RandomSpecialBlockPlaceController(specials);
}

}  // namespace

void BlockPlaceController::LevelStart() {
    const LevelLayout layout = LoadedLayout();
    mapDataManager_ = MapDataManager::Instance();
    if (!blockBoard) blockBoard = BlockBoard::Instance();

    placeTilesSlots();
    PlaceLoadTile(layout);
    PlacePipes();
    PlaceLoadTileCover(layout);
    PlaceLoadSpawner(layout);
    PlaceLoadBlocks(layout);
    ReplaceBricksPattern();
    PlaceLoadedBlockCover(layout);
    ClipBlocksToTheBoard();

    const IngameDataStorage& storage = *IngameDataStorage::Instance();
    if (storage.IsSpashMode()) CheckSplashModeGoalTileCount();
    if (storage.IsBringDownMode()) SetBringDownBottomTile();
}

// Blocks that enter from a spawner, or leave by a drain, show only inside the board's cells and
// their frames: on a board that is no rectangle, not over the missing cells either.
void BlockPlaceController::ClipBlocksToTheBoard() {
    std::vector<rt::Rect> cells;
    for (const TileSlot* slot : mapDataManager_->GetAllSlots()) {
        if (slot->IsHole()) continue;
        // A frame of 1.12 reaches 0.56 to each side: a slot at local x 3 covers 2.44 to 3.56.
        // Cells one unit apart therefore overlap by 0.12 and leave no gap between them.
        rt::Rect cell = rt::Rect::Centered({kFrameSize, kFrameSize});
        cell.x += slot->gameObject().localPosition.x;
        cell.y += slot->gameObject().localPosition.y;
        cells.push_back(cell);
    }
    if (cells.empty()) return;
    rt::GameObject& board = blockBoard->gameObject();
    // Looked up by name first, so a second run reuses the same child and clip and only replaces
    // the area.
    rt::GameObject* object = board.FindChild(kClipName);
    if (!object) object = &rt::GameObject::Create(kClipName, &board);
    rt::LayerClip* clip = object->Get<rt::LayerClip>();
    if (!clip) clip = &object->Add<rt::LayerClip>();
    clip->sortingLayer = "Block";
    clip->SetArea(cells);
    object->localPosition = {};
}

void BlockPlaceController::LevelFinish() {
    // Set in LevelStart, so a finish without a start has nothing to clear.
    if (!mapDataManager_) return;
    for (TileSlot* slot : mapDataManager_->GetAllSlots()) slot->DestroyBlock();
}

template <class T>
T& BlockPlaceController::MakeOnBoard(const std::string& templateName, rt::Vec3 localPosition) {
    rt::GameObject* object =
        rt::World::Current().Instantiate(templateName, &blockBoard->gameObject());
    T* made = object ? object->Get<T>() : nullptr;
    if (!made) throw rt::Error("The board cannot be built from the template " + templateName);
    object->localPosition = localPosition;
    return *made;
}

// Dereferences the lookup, so the cell must be on the map and placeTilesSlots must have run. Where
// a cell may be missing, call getTileSlot and test the result, as PlacePipes does.
TileSlot& BlockPlaceController::SlotAt(int col, int row) const {
    return *mapDataManager_->getTileSlot(col, row);
}

void BlockPlaceController::placeTilesSlots() {
    for (int col = 0; col < GameDefine::MAX_COL; ++col) {
        for (int row = 0; row < GameDefine::MAX_ROW; ++row) {
            const rt::Vec3 position{static_cast<float>(col) * GameDefine::TILE_COL_INTERVAL,
                                    static_cast<float>(row) * GameDefine::TILE_ROW_INTERVAL, 0};
            auto& slot = MakeOnBoard<TileSlot>(tile_template, position);
            slot.setCoordi({col, row});
            mapDataManager_->addTileSlot(slot);
        }
    }
}

void BlockPlaceController::PlaceLoadTile(const LevelLayout& layout) {
    for (const auto& [cell, code] : layout.tiles) {
        TileSlot& slot = SlotAt(cell.col, cell.row);
        if (code == GameDefine::TILE_SPLASH_CODE) {
            // The slot is asked for the splash tile directly, so the factory and the water and
            // pipe lists are passed by.
            slot.AddSplashTile();
            continue;
        }

        Tile& tile = TileFactory::Instance()->GetTileByName(code);
        if (auto* hidden = dynamic_cast<TileHideGoal*>(&tile)) {
            slot.AddTileModeGoalTile(*hidden);
        } else {
            slot.AddTile(tile);
        }

        if (dynamic_cast<TileWater*>(&tile)) waterTiles_.push_back(&tile);
        if (auto* pipe = dynamic_cast<TilePipe*>(&tile)) {
            // ResetSpawner reads this sleep to pass over pipe slots at the top of a column.
            slot.Sleep();
            pipeTiles_.push_back(pipe);
        }
    }
}

void BlockPlaceController::PlacePipes() {
    using enum TILE_PIPE_POS;
    for (TilePipe* pipe : pipeTiles_) {
        const bool up = HasPipe(mapDataManager_->getTileSlot(pipe->col, pipe->row + 1));
        const bool down = HasPipe(mapDataManager_->getTileSlot(pipe->col, pipe->row - 1));
        // Needs all tiles in place, as each pipe looks at its neighbours. With pipes in rows 3, 4
        // and 5 of a column, 5 has one below only and is TOP, 4 has both and is MID, 3 has one
        // above only and is BOT. A pipe with neither is ONLY.
        pipe->SetVerticalPosition(up && down ? MID : up ? BOT : down ? TOP : ONLY);
    }
}

void BlockPlaceController::PlaceLoadTileCover(const LevelLayout& layout) {
    for (const auto& [cell, code] : layout.tileCovers) {
        SlotAt(cell.col, cell.row).AddTileCover(TileFactory::Instance()->GetTileByName(code));
    }
}

void BlockPlaceController::PlaceLoadSpawner(const LevelLayout& layout) {
    for (const auto& [col, row] : layout.spawners) {
        TileSlot& slot = SlotAt(col, row);
        auto& spawner = MakeOnBoard<BlockSpawner>(blockSpawnerTemplate,
                                                  slot.gameObject().localPosition + kOneSlotUp);
        spawner.ConnectSlot(slot);
        // Keyed by column, so the reconnecting methods handle one spawner per column; a second one
        // in the same column would take over the entry.
        blockSpawners_[col] = &spawner;
        if (IngameDataStorage::Instance()->IsBringDownMode()) {
            EffectFactory::Instance()->PlaceEffect("FX_Generator", slot.gameObject(), kOneSlotUp);
        }
    }
}

void BlockPlaceController::PlaceLoadBlocks(const LevelLayout& layout) {
    SlotList randomSlots;
    std::vector<RANDOM_SPECIAL_BLOCK_PLACE_DATA> randomSpecials;
    for (TileSlot* slot : mapDataManager_->GetAllSlots()) {
        // Cleared here for every slot; SetBringDownBottomTile must run later, or its marks would
        // be lost.
        slot->isBottom = false;
        const auto& [content, code] = layout.SlotAt({slot->col(), slot->row()});
        switch (content) {
            using enum LevelLayout::Content;
            case Empty:
                break;
            case Locked:
                slot->Lock();
                break;
            case Hole:
                slot->Blocking();
                break;
            case RandomGeneral:
                randomSlots.push_back(slot);
                break;
            case RandomSpecial:
                randomSpecials.push_back({slot, code});
                break;
            case Fixed:
                PlaceFixedBlock(*slot, code);
                break;
        }
    }

    // Last, so that the colours avoid a match with every fixed block.
    PlaceRandomBlocks(randomSlots, randomSpecials);
}

void BlockPlaceController::PlaceFixedBlock(TileSlot& slot, const std::string& code) {
    slot.AddBlock(BlockFactory::Instance()->GetBlockOnLevelStart(code));
    // A new code starts at 0, so three fixed blocks of one code leave 3.
    ++dicExtraBlock_[code];
}

void BlockPlaceController::ReplaceBricksPattern() {
    for (const TileSlot* slot : mapDataManager_->GetAllSlots()) {
        if (auto* brick = dynamic_cast<BlockBrick*>(slot->getBlock())) brick->SetLocationType();
    }
}

void BlockPlaceController::PlaceLoadedBlockCover(const LevelLayout& layout) {
    for (const auto& [cell, code] : layout.blockCovers) {
        SlotAt(cell.col, cell.row).AddBlockCover(BlockFactory::Instance()->GetBlock(code));
    }
}

void BlockPlaceController::CheckSplashModeGoalTileCount() {
    // Counts the board as it stands, so tiles and blocks must be in place: a splash tile added
    // afterwards would still be in the goal.
    const auto count = std::ranges::count_if(mapDataManager_->GetAllSlots(), NeedsSplash);
    IngameDataStorage::Instance()->SetSplashGoalCount(static_cast<int>(count));
}

void BlockPlaceController::SetBringDownBottomTile() {
    for (int col = 0; col < GameDefine::MAX_COL; ++col) {
        for (int row = 0; row < GameDefine::MAX_ROW; ++row) {
            TileSlot& slot = SlotAt(col, row);
            // Goes up from row 0 and stops at the first playable slot: if rows 0 and 1 are not
            // playable, row 2 is marked. A column without a playable slot gets no mark.
            if (!slot.IsPlayable()) continue;
            slot.isBottom = true;
            EffectFactory::Instance()->PlaceEffect("FX_BringdownTarget", slot.gameObject(),
                                                   kBottomMarkOffset);
            break;
        }
    }
}

void BlockPlaceController::PlaceBringdownWaterEffect() {
    // minmax and max must not be given an empty range, so a level without water leaves here.
    if (waterTiles_.empty()) return;
    const auto [leftmost, rightmost] = std::ranges::minmax(waterTiles_, {}, &Tile::col);
    const auto minCol = static_cast<float>(leftmost->col);
    const auto width = static_cast<float>(rightmost->col - leftmost->col + 1);
    const auto maxRow = static_cast<float>(std::ranges::max(waterTiles_, {}, &Tile::row)->row);

    rt::GameObject& board = BlockBoard::Instance()->gameObject();
    // Water in columns 2 to 6 gives a width of 5 and x = 2.5 + 2 - 0.5 = 4, the middle column.
    // With 3 as the highest water row, y is 2.5.
    waterEffect = EffectFactory::Instance()->PlaceEffect(
        "FX_BringdownWater", board, {width * 0.5f + minCol - 0.5f, maxRow - 0.5f, 0});
    if (!waterEffect) return;
    // The strip's picture is as wide as the board.
    waterEffect->localScale = {width / GameDefine::MAX_COL, 1, 1};
    if (auto* effect = board.Get<MapAppearAndDisAppearEffect>()) effect->waterEffect = waterEffect;
}

void BlockPlaceController::ResetSpawner() {
    for (const auto& [col, spawner] : blockSpawners_) {
        // Walks down from the top row to the first slot awake: with the top at 8 and rows 8 and 7
        // asleep, the spawner connects to row 6. If the whole column sleeps, row ends at -1 and
        // the old connection stays.
        int row = GameDefine::CURRENT_MAX_ROW;
        while (row >= 0 && SlotAt(col, row).IsSleep()) --row;
        if (row >= 0) spawner->ConnectSlot(SlotAt(col, row));
    }
}

// Unlike ResetSpawner, this ignores sleep and connects each spawner to the top row.
void BlockPlaceController::ConnectBlockSpawner() {
    for (const auto& [col, spawner] : blockSpawners_) {
        spawner->ConnectSlot(SlotAt(col, GameDefine::CURRENT_MAX_ROW));
    }
}

void BlockPlaceController::PlaceTileModeCover() {
    constexpr int kRow = 5;
    for (const int col : {5, 6, 7}) {
        TileSlot& slot = SlotAt(col, kRow);
        Tile& tile = TileFactory::Instance()->GetTileByName(GameDefine::TILE_HIDE_COVER_CODE);
        // The parent comes first, since localPosition counts from it: zero then puts the cover at
        // the slot's own position.
        tile.gameObject().SetParent(&slot.gameObject());
        tile.gameObject().localPosition = {};
        slot.ConnectTile(tile);
    }
}

}  // namespace lark
