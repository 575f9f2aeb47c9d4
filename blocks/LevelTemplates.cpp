/*
 * Tells the world how to build the objects a level needs. Kinds of blocks and tiles are registered
 * by class name and take their drawing layer from their record in the block tables. Effects come
 * from the two lists in EffectDB, and the slot and spawner have builders of their own.
 * InstallLevelTemplates does all this and then creates the pools.
 */
#include "blocks/LevelTemplates.h"

#include <type_traits>

#include "blocks/BlockFlamingo.h"
#include "blocks/GeneralBlock.h"
#include "blocks/effects/EffectDB.h"
#include "blocks/obstacles/BlockBrick.h"
#include "blocks/obstacles/BlockPopCorn.h"
#include "blocks/obstacles/Covers.h"
#include "blocks/obstacles/Obstacles.h"
#include "blocks/obstacles/Pudding.h"
#include "blocks/specials/BlockBoomerang.h"
#include "blocks/specials/BlockRocket.h"
#include "blocks/specials/BlockTNT.h"
#include "blocks/specials/BlockUFO.h"
#include "blocks/specials/BlockUFOX2.h"
#include "blocks/specials/BoomerangMixes.h"
#include "blocks/specials/RocketTNTMixes.h"
#include "blocks/specials/UFOMixes.h"
#include "blocks/tiles/FloorTiles.h"
#include "blocks/tiles/HideTiles.h"
#include "board/drop/BlockSpawner.h"
#include "board/model/TileFactory.h"
#include "board/model/TileSlot.h"
#include "data/tables/BlockTables.h"
#include "runtime/core/Pool.h"
#include "runtime/core/World.h"
#include "runtime/input/Collider.h"
#include "runtime/render/SpriteRenderer.h"

namespace lark {
namespace {

// A kind's template is named after its class, and drawn where its kind record says.
template <class Kind>
void RegisterKind() {
    // The class name is the key that links a kind to its record's templateName, so renaming a
    // class without its record loses the template.
    const std::string name = rt::TypeName(typeid(Kind));
    const auto& records = BlockTables::Shipped().blockSpecDB.blockSpecList;
    const auto record = std::ranges::find(records, name, &BlockSpec::templateName);
    // A kind without a record is skipped silently and gets no template.
    if (record == records.end()) return;

    // The builder keeps a reference to the record, not a copy, so the shipped tables must stay in
    // place as long as the template is used.
    rt::World::Current().RegisterTemplate(name, [&kind = *record](rt::GameObject& object) {
        auto& icon = object.Add<rt::SpriteRenderer>();
        icon.SetSorting(kind.default_layer_name, kind.default_order_in_layer);
        // Decided by type at compile time: kinds derived from Block vanish under a sprite mask,
        // tiles that are not blocks stay visible.
        icon.hiddenByMasks = std::is_base_of_v<Block, Kind>;
        object.Add<Kind>();
    });
}

// The fold registers the kinds one by one, from left to right.
template <class... Kinds>
void RegisterKinds() {
    (RegisterKind<Kinds>(), ...);
}

void BuildTileSlot(rt::GameObject& object) {
    object.tag = "tile_slot";
    object.Add<rt::Collider>();

    auto& slot = object.Add<TileSlot>();
    slot.bg1 = {"Tiles", "bg1"};
    slot.bg2 = {"Tiles", "bg2"};
    // A little larger than the slot, so that the frames together outline the board.
    slot.tileFrame = &object.Add<rt::SpriteRenderer>();
    slot.tileFrame->sprite = {"Tiles", "frame"};
    slot.tileFrame->size = {1.12f, 1.12f};
    slot.innterTile = &object.Add<rt::SpriteRenderer>();
    slot.ChangeLayer("Tile", 0);
    slot.mask = &object.Add<rt::SpriteMask>();
    // Masks nothing until it is switched on.
    slot.mask->SetEnabled(false);
}

// The obstacles, covers, bring-down piece and tiles, with their effects.
void InstallObstacleTemplates() {
    RegisterKinds<BlockWood, BlockToaster, BlockCushion, BlockBrickRed, BlockBrickGray,
                  BlockPopCorn, BlockCherry, BlockFlamingo>();
    RegisterKinds<BlockAcrylic, BlockBubble, BlockPudding, BlockRope>();
    RegisterKinds<TileWater, TilePipe, TileSplash, TileHideSofa, TileHideCover>();
    for (const auto& [name, build] : EffectDB::obstaclePrefabList()) {
        rt::World::Current().RegisterTemplate(name, build);
    }
}

}  // namespace

void InstallLevelTemplates() {
    RegisterLevelTemplates();
    // Created here and not in RegisterLevelTemplates, so that a caller outside a level scene gets
    // the templates without any pools.
    rt::Pool::Create(GameDefine::BLOCK_POOL_NAME);
    rt::Pool::Create(GameDefine::EFFECT_POOL_NAME);
    rt::Pool::Create(std::string(TileFactory::kPoolName));
}

void RegisterLevelTemplates() {
    // A kind without a template is not built yet: making one is a content error.
    RegisterKinds<GeneralBlock, BlockRocket>();
    // ---- The special blocks and their combinations ----
    RegisterKinds<BlockTNT, BlockBoomerang, BlockUFO>();
    // Each combination is a class with its own template, not a variant of the single special
    // block.
    RegisterKinds<BlockRocketX2, BlockTNT_Rocket, BlockTNTX2, BlockBoomerangX2,
                  BlockRocketBoomerang, BlockTNTBoomerang, BlockUFO_Rocket, BlockUFO_TNT,
                  BlockUFO_Boomerang, BlockUFOX2, BlockUFOGeneral>();
    // ---- End of the special blocks ----
    InstallObstacleTemplates();

    rt::World& world = rt::World::Current();
    for (const auto& [name, build] : EffectDB::effectPrefabList()) {
        world.RegisterTemplate(name, build);
    }
    // Slots and spawners have no kind record, so they are registered by hand under the names that
    // the header shares with their users.
    world.RegisterTemplate(kTileSlotTemplate, BuildTileSlot);
    world.RegisterTemplate(kBlockSpawnerTemplate,
                           [](rt::GameObject& object) { object.Add<BlockSpawner>(); });
}

}  // namespace lark
