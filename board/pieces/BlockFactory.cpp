/*
 * Turns block codes into pooled blocks and takes them back. A code is cut down to its kind's code,
 * the kind's template picks the object from the pool, and the rest of the code then sets
 * direction, colour or hit points. A block stays in _activatedBlocks from GetBlock until
 * ReturnBlock, and that list is what LevelFinish empties. Random draws use the weights collected
 * at level start, so LevelStart needs the map's drop rates in place.
 */
#include "board/pieces/BlockFactory.h"

#include <algorithm>
#include <iterator>

#include "blocks/ObstacleInterfaces.h"
#include "blocks/specials/BlockRocket.h"
#include "blocks/specials/BlockUFO.h"
#include "board/model/MapDataManager.h"
#include "data/tables/BlockTables.h"
#include "framework/core/VxPoolManager.h"
#include "runtime/core/Error.h"
#include "runtime/core/Log.h"
#include "runtime/core/Pool.h"
#include "runtime/core/Random.h"

namespace lark {
namespace {

// The last two characters, so "R0_b3" gives "b3". The length is checked first because the unsigned
// subtraction would wrap on a shorter code.
std::string_view ColourOf(std::string_view code) {
    constexpr std::size_t kLength = 2;
    if (code.size() < kLength) throw rt::Error("The code has no colour");
    return code.substr(code.size() - kLength);
}

// Reads one digit only, so the result is 0 to 9: "ot3" gives 3.
int HitPointsOf(std::string_view code) {
    if (code.empty() || code.back() < '0' || code.back() > '9') {
        throw rt::Error("The code has no hit points");
    }
    return code.back() - '0';
}

}  // namespace

void BlockFactory::Awake() {
    if (!_instace) _instace = this;
    if (!tables) tables = &BlockTables::Shipped();
}

void BlockFactory::LevelFinish() {
    // A block takes its cover back with it.
    for (Block* block : std::vector(_activatedBlocks)) {
        // ReturnBlock erases from _activatedBlocks, hence the walk over a copy. A cover that went
        // back with its block is still in that copy, and this check passes over it.
        if (!block->IsReturnedPool) ReturnBlock(*block);
    }
}

Block& BlockFactory::GetBlock(std::string_view code) {
    Block* block = nullptr;
    try {
        const std::string baseCode = CheckExtendBlockCode(code);
        block = &SpawnBlock(baseCode);
        _activatedBlocks.push_back(block);
        block->ShowFromPool();
        // A block with hit points is set up even from a bare code, which stands for its starting
        // value.
        if (baseCode != code || dynamic_cast<IHPBlock*>(block)) SetBlockExtendsValue(*block, code);
        return *block;
    } catch (const std::exception& cause) {
        // Still null when SpawnBlock threw, which has then put its own object back.
        if (block) ReturnBlock(*block);
        rt::Log("{0}", cause.what());
        rt::LogError("생성할려고 했던 블럭 코드: {0}", code);
        throw rt::Error("BlockFactory::GetBlock() 블럭 생성 실패");
    }
}

Block& BlockFactory::SpawnBlock(const std::string& baseCode) {
    const BlockSpec* kind = tables->blockSpecDB.getBlockSpec(baseCode);
    if (!kind) throw rt::Error("There is no such kind of block");
    rt::GameObject* object = VxPoolManager::Instance()->GetBlock(kind->templateName);
    Block* block = object ? object->Get<Block>() : nullptr;
    if (!block) {
        // Without a Block component the object cannot go through ReturnBlock, so it goes straight
        // to its pool.
        if (object) rt::Pool::Find(GameDefine::BLOCK_POOL_NAME)->Despawn(*object);
        throw rt::Error("The kind's template makes no block");
    }
    block->SetData(*kind);
    return *block;
}

Block& BlockFactory::GetBlockOnLevelStart(std::string_view code) {
    Block& block = GetBlock(code);
    if (auto* special = dynamic_cast<SpecialBlock*>(&block)) special->UseCreateEffect = false;
    return block;
}

Block& BlockFactory::GetRandomBlock() {
    return GetBlock(GetGeneralBlockCodeByPercent());
}

Block& BlockFactory::GetRandomUFO() {
    // Takes the second character of the drawn code: "b3" makes "u3".
    return GetBlock(rt::Format("u{0}", GetGeneralBlockCodeByPercent().at(1)));
}

void BlockFactory::ReturnBlock(Block& block) {
    // Twice would run the kind's reset on a piece that may be waiting in the pool to be reused.
    if (block.IsReturnedPool) {
        rt::LogError("The block {0} is in the pool already", block.viewCode);
        return;
    }
    // The kind's reset runs first and the pool comes last, since from then on the object may be
    // handed out again.
    block.OnReturnToPool();
    std::erase(_activatedBlocks, &block);
    VxPoolManager::Instance()->ReturnBlock(block);
}

std::string BlockFactory::CheckExtendBlockCode(std::string_view code) const {
    return tables->BlockKindCode(code);
}

void BlockFactory::SetBlockExtendsValue(Block& block, std::string_view code) {
    // Not part of the chain below: a rocket from "R0_b3" takes its direction here and its colour
    // "b3" there.
    if (auto* rocket = dynamic_cast<BlockRocket*>(&block)) rocket->SetDirection(code);

    if (auto* special = dynamic_cast<SpecialBlock*>(&block)) {
        // A UFO code such as "u3" ends in no colour code, so it is left out.
        if (!dynamic_cast<BlockUFO*>(special)) special->SetMatchingCode(ColourOf(code));
    } else if (auto* obstacle = dynamic_cast<IHPBlock*>(&block)) {
        obstacle->SetHP(code == block.code() ? obstacle->StartingHP() : HitPointsOf(code));
    }
}

void BlockFactory::InitGeneralBlockCreationPro() {
    _generalBlockPercentage.clear();
    std::ranges::copy_if(MapDataManager::Instance()->allDropBlockCodeAndCount,
                         std::back_inserter(_generalBlockPercentage),
                         MapDataManager::IsGeneralBlockCode, &BlockCodeAndCount::code);
    // Not the map's total, which also counts other codes and every spawner's repeats.
    _dropGeneralBlockTotalPercent = TotalWeight(_generalBlockPercentage);
}

std::string BlockFactory::GetGeneralBlockCodeByPercent() {
    if (!_generalBlockPercentage.empty()) {
        return DrawByWeight(_generalBlockPercentage, _dropGeneralBlockTotalPercent);
    }
    // With no general code in the level, any drop code is picked with equal chance, whatever its
    // weight.
    const auto& anyCode = MapDataManager::Instance()->allDropBlockCodeAndCount;
    if (anyCode.empty()) throw rt::Error("The level has no drop rates to draw a colour from");
    return anyCode[rt::Random().Range(0, static_cast<int>(anyCode.size()))].code;
}

}  // namespace lark
