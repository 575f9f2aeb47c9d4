#include "board/input/InputController.h"

#include <cmath>

#include "board/flow/GameManager.h"
#include "board/flow/ShuffleChecker.h"
#include "board/flow/TurnCompleteController.h"
#include "board/input/HintController.h"
#include "board/matching/MatchingController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/setup/BlockBoard.h"
#include "data/DefineValues.h"
#include "framework/events/ObserverData.h"
#include "framework/events/SignalManager.h"
#include "framework/popup/PopupManager.h"
#include "runtime/audio/Audio.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

constexpr float kDragDistance = 0.5f * GameDefine::TILE_COL_INTERVAL;

rt::Vec2 PointerOnBoard() {
    const rt::Vec3 world = rt::Camera::Main().ScreenToWorld(rt::Input::Current().PointerPosition());
    return BlockBoard::Instance()->gameObject().WorldToLocal(world).xy();
}

TileSlot* SlotAt(rt::Vec2 point) {
    return MapDataManager::Instance()->getTileSlot(static_cast<int>(std::lround(point.x)),
                                                   static_cast<int>(std::lround(point.y)));
}

// Null until the pointer has left the slot, and beyond the board's edge.
TileSlot* DragTarget(const TileSlot& from) {
    const rt::Vec2 centre = from.gameObject().localPosition.xy();
    const rt::Vec2 drag = PointerOnBoard() - centre;
    if (drag.Length() <= kDragDistance) return nullptr;
    if (std::abs(drag.x) > std::abs(drag.y)) {
        return SlotAt({centre.x + std::copysign(1.0f, drag.x), centre.y});
    }
    return SlotAt({centre.x, centre.y + std::copysign(1.0f, drag.y)});
}

// The blocks change slots at once; the tween is that of their pictures.
rt::Tween Exchange(TileSlot& a, TileSlot& b) {
    Block& fromA = *a.getBlock();
    Block& fromB = *b.getBlock();
    a.disconnectBlock();
    b.disconnectBlock();
    a.connectBlock(fromB);
    b.connectBlock(fromA);
    const auto slide = [](Block& block, const TileSlot& slot) {
        return rt::tween::LocalMove(block.gameObject(), slot.gameObject().localPosition,
                                    GameDefine::SWAP_DURATION);
    };
    slide(fromB, a);
    return slide(fromA, b);
}

}  // namespace

void InputController::LevelStart() {
    CurrentState = INPUT_STATE::LOCK;
    SignalManager<SlotList>::AddListener(MatchingController::MATCHING_FAIL,
                                         {this, &InputController::OnMatchingFail});
}

void InputController::LevelFinish() {
    SignalManager<SlotList>::RemoveListener(MatchingController::MATCHING_FAIL,
                                            {this, &InputController::OnMatchingFail});
}

bool InputController::TouchEnable() const {
    return TurnCompleteController::IS_TURN_COMPLETE && CurrentState != INPUT_STATE::LOCK;
}

bool InputController::Swap(TileSlot& first, TileSlot& second) {
    const int distance =
        std::abs(first.col() - second.col()) + std::abs(first.row() - second.row());
    if (!TouchEnable() || distance != 1 || !ShuffleChecker::IsSwapEnable(&first, &second)) {
        return false;
    }

    TurnCompleteController::IS_TURN_COMPLETE = false;
    hintController->StopTimer();
    rt::Audio::Current().Play(DefineValues::SFX_SWAP);
    Exchange(first, second).SetOwner(this).OnComplete([&first, &second] {
        ObserverData data;
        data.addParams(SlotList{&first, &second});
        GameManager::Instance()->executeLogic(LOGIC_SEQUENCE::MATCHING, data, false);
    });
    return true;
}

void InputController::Update() {
    const rt::Input& input = rt::Input::Current();
    if (!input.PointerHeld() || !TouchEnable() || PopupManager::Instance()->GetActivePopup()) {
        pressedSlot_ = nullptr;
    } else if (input.PointerDown()) {
        pressedSlot_ = SlotAt(PointerOnBoard());
    } else if (TileSlot* target = pressedSlot_ ? DragTarget(*pressedSlot_) : nullptr) {
        Swap(*std::exchange(pressedSlot_, nullptr), *target);
    }
}

void InputController::OnMatchingFail(const SlotList& slots) {
    rt::Audio::Current().Play(DefineValues::SFX_SWAP_MISS);
    Exchange(*slots.at(0), *slots.at(1)).SetOwner(this).OnComplete([] {
        TurnCompleteController::IS_TURN_COMPLETE = true;
    });
    hintController->StartTimer();
}

}  // namespace lark
