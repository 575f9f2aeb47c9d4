/*
 * Turns a level code into a ready tile and takes tiles back into the pool. The code is cut down to
 * its kind, the kind's spec names a pool template, and the spawned tile gets that spec and the
 * full code. Awake must run first, as it sets the instance and fills in missing tables.
 */
#include "board/model/TileFactory.h"

#include "board/model/Tile.h"
#include "data/tables/BlockTables.h"
#include "runtime/core/Error.h"
#include "runtime/core/Pool.h"

namespace lark {
namespace {

rt::Pool& TilePool() {
    rt::Pool* pool = rt::Pool::Find(TileFactory::kPoolName);
    if (!pool) throw rt::Error("The scene has no tile pool");
    return *pool;
}

}  // namespace

void TileFactory::Awake() {
    instance_ = this;
    if (!tables) tables = &BlockTables::Shipped();
}

Tile& TileFactory::GetTileByName(std::string_view code) {
    const BlockSpec* kind = tables->blockSpecDB.getBlockSpec(GetCode(code));
    rt::GameObject* object = kind ? TilePool().Spawn(kind->templateName) : nullptr;
    Tile* tile = object ? object->Get<Tile>() : nullptr;
    if (!tile) {
        // A spawned object without a Tile goes back before the throw, or it would stay out of the
        // pool.
        if (object) TilePool().Despawn(*object);
        throw rt::Error("There is no tile for the code " + std::string(code));
    }
    tile->OnFromPool();
    tile->SetData(*kind);
    tile->SetOriginalCode(code);
    return *tile;
}

void TileFactory::ReturnTile(Tile& tile) {
    tile.OnReturnToPool();
    TilePool().Despawn(tile.gameObject());
}

std::string TileFactory::GetCode(std::string_view code) {
    return BlockTables::TileKindCode(code);
}

}  // namespace lark
