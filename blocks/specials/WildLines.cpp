/*
 * Finds targets on the board and handles the flying lines and arrival marks drawn for them.
 * Effects come from the EffectFactory; the caller keeps the returned pointers and gives them back
 * through Return or ReturnAll. Targets travel as BlockRefs and are looked up again on arrival.
 */
#include "blocks/specials/WildLines.h"

#include "blocks/effects/BlockIconChanger.h"
#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Follower.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"

namespace lark::wild {

std::vector<Block*> CollectTargets(const std::function<bool(const TileSlot&)>& isTarget) {
    std::vector<Block*> targets;
    const MapDataManager& map = *MapDataManager::Instance();
    // The highest row index is the top. This order becomes the order in which the lines of a UFO
    // combination start.
    for (int row = GameDefine::MAX_ROW - 1; row >= 0; --row) {
        for (int col = 0; col < GameDefine::MAX_COL; ++col) {
            const TileSlot* slot = map.getTileSlot(col, row);
            // The block is stored unchecked, so a predicate has to refuse slots without one.
            if (slot && isTarget(*slot)) targets.push_back(slot->getBlock());
        }
    }
    return targets;
}

rt::GameObject* CreateTheLineEffect(TileSlot* from, const BlockRef& target, float seconds,
                                    std::function<void()> onArrive) {
    Block* block = target.get();
    // A negative column means that the block is not on the board.
    if (!from || !block || block->col < 0) return nullptr;
    rt::GameObject* line =
        EffectFactory::Instance()->PlaceEffect("FX_Block_WActionTail", from->gameObject());
    auto* follower = line ? line->Get<Follower>() : nullptr;
    if (!follower) {
        // Without its look the line still arrives, a frame later.
        Return(line);
        if (onArrive)
            rt::OnNextFrame(from, [target, onArrive = std::move(onArrive)] {
                if (target.get()) onArrive();
            });
        return nullptr;
    }
    follower->SetTarget(&from->gameObject(), &block->gameObject(), seconds, 0,
                        [target, onArrive = std::move(onArrive)] {
                            if (target.get() && onArrive) onArrive();
                        });
    return line;
}

rt::GameObject* CreateLineArriveEffect(const BlockRef& target) {
    Block* block = target.get();
    if (!block || block->col == -1) return nullptr;
    rt::GameObject* mark =
        EffectFactory::Instance()->PlaceEffect("FX_Block_WIdle", block->gameObject());
    if (!mark) return nullptr;
    if (auto* changer = mark->Get<BlockIconChanger>()) changer->SetIcon(*block);
    return mark;
}

void Return(rt::GameObject* effect) {
    if (!effect) return;
    // Cleared before pooling, so the callback can neither fire late nor keep alive what it
    // captured, such as the run that holds this very line.
    if (auto* follower = effect->Get<Follower>()) follower->OnArrive = nullptr;
    EffectFactory::Instance()->ReturnEffect(effect);
}

void ReturnAll(std::vector<rt::Ref<rt::GameObject>>& effects) {
    for (const rt::Ref<rt::GameObject>& effect : effects) Return(effect.get());
    effects.clear();
}

}  // namespace lark::wild
