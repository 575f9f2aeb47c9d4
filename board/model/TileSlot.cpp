/*
 * Links a square of the board to the floor tile, tile cover and block lying in it, and keeps the
 * state that helps decide whether blocks may enter. Connecting a block or tile sets both ends of
 * the link, so slot and piece can find each other. GetBlockCover asks the block, so a cover
 * travels with its block from slot to slot. Timed locks run as holds keyed by the slot's name, so
 * setCoordi has to come before them.
 */
#include "board/model/TileSlot.h"

#include "blocks/GeneralBlock.h"
#include "blocks/effects/EffectFactory.h"
#include "blocks/tiles/FloorTiles.h"
#include "blocks/tiles/HideTiles.h"
#include "board/matching/BlockEventType.h"
#include "board/model/HoldTimer.h"
#include "board/model/IngameConfig.h"
#include "board/pieces/BlockCover.h"
#include "board/pieces/BlockFactory.h"
#include "board/setup/BlockBoard.h"
#include "runtime/core/Error.h"
#include "runtime/core/Random.h"
#include "runtime/render/SpriteRenderer.h"

namespace lark {
namespace {

constexpr std::string_view kHoleCode = "0";
constexpr float kSafetyRadius = 0.2f;

// code() and Matching_code() return references, so their empty answer needs a string that outlives
// the call.
const std::string kNoCode;

void PlaceUnder(rt::GameObject& parent, rt::GameObject& object, rt::Vec3 localPosition = {}) {
    object.SetParent(&parent);
    object.localPosition = localPosition;
}

float PlaneDistance(const TileSlot& slot, const Block& block) {
    return rt::Distance(slot.gameObject().position().xy(), block.gameObject().position().xy());
}

}  // namespace

BlockCover* TileSlot::GetBlockCover() const {
    return _connectedBlock ? _connectedBlock->GetBlockCover() : nullptr;
}

const std::string& TileSlot::code() const {
    return _connectedBlock ? _connectedBlock->code() : kNoCode;
}

const std::string& TileSlot::Matching_code() const {
    return _connectedBlock ? _connectedBlock->Matching_Code() : kNoCode;
}

bool TileSlot::IsSplashTile() const {
    return dynamic_cast<TileSplash*>(_connectedTile) != nullptr;
}

// False only while the last block is active, nearer than the collision distance and falling in a
// direction other than UNDER. A block without a dropper reports UNDER and so counts as gone.
bool TileSlot::IsExitLastBlock() const {
    const Block* last = _lastConnectedBlock;
    return !last || !last->gameObject().activeInHierarchy() ||
           last->drop_direction() == BLOCK_DROP_DIRECTION::UNDER ||
           PlaneDistance(*this, *last) >= IngameConfig::Instance()->Block_Collision_Distance;
}

bool TileSlot::IsSafetyArea() const {
    return _connectedBlock && PlaneDistance(*this, *_connectedBlock) < kSafetyRadius;
}

// The name is also the key of the timed lock, so it must not change while one runs. Column 2, row
// 3 gives the name 2_3 and, the sum 5 being odd, bg2; column 2, row 4 gives bg1.
void TileSlot::setCoordi(Coordi coordi) {
    _col = coordi.col;
    _row = coordi.row;
    gameObject().name = std::to_string(_col) + '_' + std::to_string(_row);
    if (innterTile) innterTile->sprite = (_col + _row) % 2 ? bg2 : bg1;
}

void TileSlot::Sleep() {
    currentState = TILE_SLOT_STATE::SLEEP;
    if (mask) mask->SetEnabled(true);
    HideBG();
}

void TileSlot::HideBG() {
    if (innterTile) innterTile->SetEnabled(false);
    if (tileFrame) tileFrame->SetEnabled(false);
}

void TileSlot::Blocking() {
    currentState = TILE_SLOT_STATE::BLOCKING;
    gameObject().SetActive(false);
}

void TileSlot::ChangeLayer(std::string_view layer, int order) {
    if (tileFrame) tileFrame->SetSorting(std::string(layer), order);
    if (innterTile) innterTile->SetSorting(std::string(layer), order + 1);
}

// With order 10 the tile cover goes to 11, the block to 12 and its cover to 13. The floor tile
// stays where it is.
void TileSlot::ChangeAllObjectLayer(std::string_view layer, int order) {
    if (_connectedTileCover) _connectedTileCover->ChangeLayer(layer, order + 1);
    if (_connectedBlock) _connectedBlock->ChangeLayer(layer, order + 2);
    if (BlockCover* cover = GetBlockCover()) cover->ChangeLayer(layer, order + 3);
}

void TileSlot::ChangeAllObjectPrevLayer() {
    ChangeLayer("Tile", 0);
    if (_connectedTile) _connectedTile->ChangePrevLayer();
    if (_connectedTileCover) _connectedTileCover->ChangePrevLayer();
    if (_connectedBlock) _connectedBlock->ChangePrevLayer();
    if (BlockCover* cover = GetBlockCover()) cover->ChangePrevLayer();
}

void TileSlot::connectBlock(Block& block) {
    _connectedBlock = _lastConnectedBlock = &block;
    block.ConnectSlot(*this);
}

// _lastConnectedBlock is kept on purpose: IsExitLastBlock still measures the distance to the block
// that has left.
void TileSlot::disconnectBlock() {
    if (Block* block = std::exchange(_connectedBlock, nullptr)) block->DisConnectSlot();
}

void TileSlot::AddBlock(Block& block) {
    if (block.code() == kHoleCode) {
        Blocking();
        BlockFactory::Instance()->ReturnBlock(block);
        return;
    }
    currentState = TILE_SLOT_STATE::OPEN;
    // The block hangs under the board, not under the slot, so it takes the slot's local position,
    // where tiles take zero.
    PlaceUnder(BlockBoard::Instance()->gameObject(), block.gameObject(),
               gameObject().localPosition);
    connectBlock(block);
}

void TileSlot::DestroyBlock() {
    if (!_connectedBlock) return;
    BlockFactory::Instance()->ReturnBlock(*_connectedBlock);
    // Block::OnReturnToPool unlinks through LeaveSlot; once that has run, the link is null and
    // this does nothing.
    disconnectBlock();
}

void TileSlot::ChangeBlock(Block& block) {
    DestroyBlock();
    AddBlock(block);
}

void TileSlot::AddBlockCover(Block& cover) {
    BlockFactory& factory = *BlockFactory::Instance();
    auto* blockCover = dynamic_cast<BlockCover*>(&cover);
    if (!blockCover) {
        factory.ReturnBlock(cover);
        throw rt::Error("Not a block cover: " + cover.code());
    }
    if (IsEmpty()) AddBlock(factory.GetRandomBlock());
    _connectedBlock->AddBlockCover(*blockCover);
}

void TileSlot::connectBlockCover(Block& cover) {
    _connectedBlockCover = &cover;
    cover.ConnectSlot(*this);
}

void TileSlot::disConnectBlockCover() {
    if (Block* cover = std::exchange(_connectedBlockCover, nullptr)) cover->DisConnectSlot();
}

void TileSlot::AddTile(Tile& tile) {
    PlaceUnder(gameObject(), tile.gameObject());
    ConnectTile(tile);
    tile.OnAttchedTile(*this);
}

void TileSlot::ConnectTile(Tile& tile) {
    _connectedTile = &tile;
    tile.ConnecTileSlot(*this);
}

void TileSlot::AddTileModeGoalTile(TileHideGoal& tile) {
    // The tile ends up in both links. The goal link comes first so that it is already set when
    // AddTile calls OnAttchedTile.
    ConnectTileModeGoalTle(tile);
    AddTile(tile);
}

void TileSlot::AddTileCover(Tile& tile) {
    PlaceUnder(gameObject(), tile.gameObject());
    ConnectTileCover(tile);
}

void TileSlot::ConnectTileCover(Tile& tile) {
    _connectedTileCover = &tile;
    tile.ConnecTileSlot(*this);
}

void TileSlot::Lock() {
    // Sleeping slots and holes keep their state: IsPlayable reads nothing else, so LOCK would make
    // them playable.
    if (IsPlayable()) currentState = TILE_SLOT_STATE::LOCK;
}

void TileSlot::UnLock() {
    if (!IsPlayable()) return;
    currentState = TILE_SLOT_STATE::OPEN;
    Lock_Duration = 0;
}

void TileSlot::LockByTime(float duration) {
    if (!IsPlayable()) return;
    Lock();
    StartOrExtendHold(gameObject().name, duration, {this, &TileSlot::OnTickLockTimer});
}

void TileSlot::OnTickLockTimer(float time) {
    // AddBlock and UnLock open the slot even during a timed lock, so each tick with time left
    // closes it again. The tick at zero opens it and drops the hold.
    if (time > 0) {
        Lock();
        return;
    }
    UnLock();
    TimeManager::Remove(gameObject().name);
}

void TileSlot::OnDestroy() {
    // The hold calls back into this slot, so it must not outlive it.
    TimeManager::Remove(gameObject().name);
}

void TileSlot::AddAdjacencySpecialBlockEffect() {
    if (_AdjacencySpecialBlockEffect) return;
    _AdjacencySpecialBlockEffect =
        EffectFactory::Instance()->PlaceEffect("FX_BlockSPHint", gameObject());
}

void TileSlot::RemoveAdjacencySpecialBlockEffect() {
    if (!_AdjacencySpecialBlockEffect) return;
    // The exchange empties the reference, so a second call does nothing and a later add can place
    // a new effect.
    EffectFactory::Instance()->ReturnEffect(std::exchange(_AdjacencySpecialBlockEffect, nullptr));
}

void TileSlot::ComboCheck() {
    DispatchEvent(BLOCK_EVENT_TYPE::COMBO_CHECK_ON_DROP_ARRIVE, *this);
}

void TileSlot::RemoveBlockForDropTest() {
    rt::Every(this, 0.5f, [this] {
        if (rt::Random().Range(0, 5) != 0) return;
        // The block is looked up at each firing, so this follows whichever one stands here by
        // then. An empty slot or another kind of block gives null.
        auto* block = dynamic_cast<GeneralBlock*>(_connectedBlock);
        if (block && block->currentDropState() == BLOCK_DROP_STATE::IDLE) block->OnMatching(true);
    });
}

}  // namespace lark
