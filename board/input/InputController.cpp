/*
 * Reads the pointer each frame and turns presses, drags and releases into swaps of two
 * neighbouring blocks. Update feeds OnPress, OnDrag and OnRelease, which share _downSelectedTiles;
 * a second tap and a drag both end in CheckSelectedTiles, which hands the pair to SwapBlockData.
 * The blocks change slots in the model first and slide afterwards, and the MATCHING step starts
 * when the slide ends. On the MATCHING_FAIL signal, OnMatchingFail puts them back the same way.
 * IS_TURN_COMPLETE goes false at the swap, so TouchEnable refuses touches until the turn is given
 * back.
 */
#include "board/input/InputController.h"

#include <cmath>

#include "blocks/specials/BlockUFO.h"
#include "board/flow/GameManager.h"
#include "board/flow/ShuffleChecker.h"
#include "board/flow/TurnCompleteController.h"
#include "board/input/HintController.h"
#include "board/input/TutorialInput.h"
#include "board/matching/MatchingController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/pieces/BlockCover.h"
#include "board/result/FinaleController.h"
#include "board/setup/BlockBoard.h"
#include "data/DefineValues.h"
#include "framework/events/ObserverData.h"
#include "framework/events/SignalManager.h"
#include "framework/popup/PopupManager.h"
#include "framework/util/MathUtil.h"
#include "runtime/audio/Audio.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/time/Timer.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

constexpr float kSwap = GameDefine::SWAP_DURATION;
constexpr rt::Vec3 kMarked{1.2f, 1.2f, 1};
constexpr rt::Vec3 kPlain{1, 1, 1};
constexpr char kBlockLayer[] = "Block";
// Both limits are distances from the centre of the pressed slot: a drag swaps only when it is past
// half a slot spacing and still short of 1.5.
constexpr float kDragMin = 0.5f * GameDefine::TILE_COL_INTERVAL;
constexpr float kDragMax = 1.5f;

rt::Vec2 ToWorld(rt::Vec2 screen) {
    return rt::Camera::Main().ScreenToWorld(screen).xy();
}

rt::Tween Slide(Block& block, const TileSlot& slot) {
    return rt::tween::LocalMove(block.gameObject(), slot.gameObject().localPosition, kSwap);
}

// A pulse up to the mark's size and back.
void Pulse(rt::Object* owner, Block& block) {
    block.gameObject().localScale = kMarked;
    rt::Sequence(owner)
        .Append(rt::tween::Scale(block.gameObject(), kMarked, kSwap * 0.5f))
        .Append(rt::tween::Scale(block.gameObject(), kPlain, kSwap * 0.5f));
}

// Big at once, and back after a swap's time.
void Flash(rt::Object* owner, Block& block) {
    block.gameObject().localScale = kMarked;
    // The block may be gone when the timer fires, so the callback keeps a BlockRef and tests it
    // instead of capturing the reference.
    const BlockRef held(block);
    rt::After(owner, kSwap, [held] {
        if (Block* still = held.get()) still->gameObject().localScale = kPlain;
    });
}

}  // namespace

void InputController::LevelStart() {
    // LOCK makes TouchEnable false, so a new level takes no touch until its state is changed.
    CurrentState = INPUT_STATE::LOCK;
    dragOpen_ = false;
    _downSelectedTiles.clear();
    SignalManager<SlotList>::AddListener(MatchingController::MATCHING_FAIL,
                                         {this, &InputController::OnMatchingFail});
}

void InputController::LevelFinish() {
    SignalManager<SlotList>::RemoveListener(MatchingController::MATCHING_FAIL,
                                            {this, &InputController::OnMatchingFail});
}

void InputController::ChangeState(INPUT_STATE state) {
    CurrentState = state;
    if (state == INPUT_STATE::ITEM) HideTouchEffect();
}

// Both conditions must hold. The turn flag falls in SwapBlockData and, after a swap that matched
// nothing, rises again in OnMatchingFail.
bool InputController::TouchEnable() const {
    return TurnCompleteController::IS_TURN_COMPLETE && CurrentState != INPUT_STATE::LOCK;
}

void InputController::HideTouchEffect() {
    if (Block* block = _lastSelectedBlock.get()) block->gameObject().localScale = kPlain;
}

Coordi InputController::GetTileByDegree(float a, Coordi from) {
    if (a >= 46 && a <= 135) return {from.col + 1, from.row};
    if (a > 135 && a <= 225) return {from.col, from.row - 1};
    if (a > 225 && a <= 315) return {from.col - 1, from.row};
    return {from.col, from.row + 1};
}

bool InputController::IsFarTile(const TileSlot& a, const TileSlot& b) {
    // The sums rule out diagonals, which pass the first two tests: (2,3) and (3,4) give 5 and 7,
    // (2,3) and (3,2) give 5 and 5, while the neighbours (2,3) and (2,4) differ by exactly 1.
    return std::abs(a.col() - b.col()) > 1 || std::abs(a.row() - b.row()) > 1 ||
           std::abs((a.col() + a.row()) - (b.col() + b.row())) != 1;
}

bool InputController::IsSelectableTile(const TileSlot* slot) {
    const Block* block = slot ? slot->getBlock() : nullptr;
    if (!block) return false;
    // The cover is asked before the block's kind, so a cover that may not drop refuses even a
    // matching block.
    if (const BlockCover* cover = block->GetBlockCover(); cover && !cover->IsDropEnableBlock()) {
        return false;
    }
    if (block->IsMatchingBlock() || dynamic_cast<const BlockUFO*>(block)) return true;
    return block->IsDropEnableBlock();
}

void InputController::Update() {
    const rt::Input& input = rt::Input::Current();
    const bool accepted = !PopupManager::Instance()->GetActivePopup() && TouchEnable();
    if (input.PointerDown() && accepted) {
        dragOpen_ = true;
        OnPress(input.PointerPosition());
    }
    const rt::Vec2 moved = input.PointerDelta();
    // Only an accepted press opens a drag, and a swap empties the list, so one drag cannot swap
    // twice. TouchEnable is asked afresh because OnPress may have run since `accepted` was read.
    if (dragOpen_ && !_downSelectedTiles.empty() && (moved.x != 0 || moved.y != 0) &&
        (CurrentState == INPUT_STATE::DEFAULT || CurrentState == INPUT_STATE::TUTORIAL) &&
        TouchEnable()) {
        OnDrag(input.PointerPosition());
    }
    // `accepted` dates from the start of the frame, so a release in the same frame as a drag's
    // swap still gets to OnRelease, where the emptied list stops it.
    if (input.PointerUp() && accepted) {
        dragOpen_ = false;
        OnRelease(input.PointerPosition());
    }
}

TileSlot* InputController::GetTileSlotFromRayCast(rt::Vec2 screen) {
    const rt::Vec2 local =
        BlockBoard::Instance()->gameObject().WorldToLocal(rt::Vec3::From(ToWorld(screen))).xy();
    // Rounding picks the nearest slot centre: 2.4 intervals gives column 2, 2.6 gives column 3.
    // Rows use the same interval.
    const float col = std::round(local.x / GameDefine::TILE_COL_INTERVAL);
    const float row = std::round(local.y / GameDefine::TILE_COL_INTERVAL);
    // Converting a float that is not finite or does not fit an int is undefined, so such positions
    // are turned away before the casts.
    if (!std::isfinite(col) || !std::isfinite(row) || std::abs(col) > 100 || std::abs(row) > 100) {
        return nullptr;
    }
    return MapDataManager::Instance()->getTileSlot(static_cast<int>(col), static_cast<int>(row));
}

void InputController::OnPress(rt::Vec2 screen) {
    // An item acts on release, through HardItemInput, so its press does nothing.
    if (CurrentState == INPUT_STATE::ITEM) return;
    if (CurrentState == INPUT_STATE::FINALE) {
        if (finaleController) finaleController->SkipFinale();
        return;
    }
    TileSlot* slot = GetTileSlotFromRayCast(screen);
    if (IsSelectableTile(slot)) SaveDownSelectedTiles(slot);
}

// Without a tutorial to ask, nothing is refused: the board never ends up taking no touch at all.
bool InputController::CheckTutorialBlockSelect(const TileSlot& slot) const {
    return CurrentState != INPUT_STATE::TUTORIAL || !tutorial || tutorial->CheckTouchEnableTile(slot);
}

// The list keeps its first entry until a swap or a far press: a second press that is released
// away from every neighbour leaves it there (as written, a stale anchor).
void InputController::SaveDownSelectedTiles(TileSlot* slot) {
    if (!slot || !CheckTutorialBlockSelect(*slot)) return;
    // With an empty list the slot is marked and becomes the first entry. A neighbour pressed next
    // becomes the second, and the mark stays on the first. A far slot, or the same one again,
    // starts the list over with itself. With two entries, a press replaces the second.
    if (_downSelectedTiles.size() != 1) ShowTouchEffect(*slot);
    if (_downSelectedTiles.size() == 1 && IsFarTile(*_downSelectedTiles.front(), *slot)) {
        _downSelectedTiles.clear();
        ShowTouchEffect(*slot);
    }
    if (_downSelectedTiles.size() < 2) {
        _downSelectedTiles.push_back(slot);
    } else {
        _downSelectedTiles.back() = slot;
    }
}

void InputController::ShowTouchEffect(TileSlot& slot) {
    HideTouchEffect();
    Block* block = slot.getBlock();
    if (!block) return;
    block->gameObject().localScale = kMarked;
    if (CurrentState != INPUT_STATE::TUTORIAL) block->ChangeLayer(kBlockLayer, 2);
    _lastSelectedBlock = BlockRef(*block);
}

void InputController::OnRelease(rt::Vec2 screen) {
    if (CurrentState == INPUT_STATE::ITEM) return HardItemInput(GetTileSlotFromRayCast(screen));
    // The release of a first tap finds one entry and leaves it waiting. After a second tap, the
    // first entry is paired with the slot under the pointer, which need not be the one pressed.
    if (_downSelectedTiles.size() < 2) return;
    if (TileSlot* slot = GetTileSlotFromRayCast(screen)) {
        CheckSelectedTiles(_downSelectedTiles.front(), slot);
    }
}

void InputController::HardItemInput(TileSlot* slot) {
    // Set before the event, so that listeners already see an item as the starter.
    turnStarter = TURN_STARTER::ITEM;
    onHardItemInput.Invoke(slot);
}

void InputController::OnDrag(rt::Vec2 screen) {
    TileSlot* from = _downSelectedTiles.back();
    const rt::Vec2 centre = from->gameObject().position().xy();
    const float distance = MathUtil::GetDistance(centre, ToWorld(screen));
    if (distance <= kDragMin || distance >= kDragMax) return;
    // The angle is taken between two screen points, because GetTileByDegree counts from the
    // screen's up.
    const rt::Vec2 fromOnScreen = rt::Camera::Main().WorldToScreen(from->gameObject().position());
    const Coordi to =
        GetTileByDegree(MathUtil::GetDegreeBetweenTwoPoint(screen, fromOnScreen), from->coordi());
    TileSlot* target = MapDataManager::Instance()->getTileSlot(to.col, to.row);
    if (target && CheckTutorialBlockSelect(*target)) CheckSelectedTiles(from, target);
}

void InputController::CheckSelectedTiles(TileSlot* first, TileSlot* second) {
    if (!first || !second || first == second || IsFarTile(*first, *second)) return;
    // The two pointers are copies, so emptying the list does not lose the pair.
    _downSelectedTiles.clear();
    SwapBlockData(*first, *second);
}

void InputController::SwapBlockData(TileSlot& first, TileSlot& second) {
    if (ShuffleChecker::IsSwapEnable(&first, &second)) {
        TurnCompleteController::IS_TURN_COMPLETE = false;
        turnStarter = TURN_STARTER::SWAP;
        // Both blocks are taken while the slots still hold them, and both slots are emptied before
        // either is filled. Afterwards `first` holds `other` and `second` holds `touched`.
        Block& touched = *first.getBlock();
        Block& other = *second.getBlock();
        first.disconnectBlock();
        second.disconnectBlock();
        first.connectBlock(other);
        second.connectBlock(touched);
        PlaySwapTween(first, second);
    }
    _downSelectedTiles.clear();
}

void InputController::PlaySwapTween(TileSlot& first, TileSlot& second) {
    // The model has already been swapped, so the touched block is found in the second slot.
    Block& touched = *second.getBlock();
    Block& other = *first.getBlock();
    HideTouchEffect();
    hintController->StopTimer();
    Slide(other, first);
    other.DropPause();
    touched.DropPause();
    const BlockRef heldTouched(touched);
    const BlockRef heldOther(other);
    // Both slides last kSwap, so the end of this one stands for both. The blocks go back to IDLE
    // before MATCHING runs.
    Slide(touched, second).SetOwner(this).OnComplete([this, &first, &second, heldTouched,
                                                      heldOther] {
        for (const BlockRef& held : {heldTouched, heldOther}) {
            Block* block = held.get();
            if (block && block->dropper) block->dropper->ChangeDropState(BLOCK_DROP_STATE::IDLE);
        }
        if (Block* block = heldTouched.get()) CompleteCurrentTutorial(*block);
        ObserverData data;
        data.addParams(SlotList{&first, &second});
        GameManager::Instance()->executeLogic(LOGIC_SEQUENCE::MATCHING, data, false);
    });
    Pulse(this, touched);
    HideTouchEffect();
    // Must follow HideTouchEffect, which would put the block back to plain size if it is the
    // marked one.
    Flash(this, touched);
    rt::Audio::Current().Play(DefineValues::SFX_SWAP);
}

void InputController::CompleteCurrentTutorial(Block& touched) {
    if (CurrentState == INPUT_STATE::TUTORIAL && tutorial && tutorial->IsActionStep()) {
        tutorial->CompleteCurrentTutorial(true);
    } else {
        // Undoes the layer order of 2 that ShowTouchEffect gives outside the tutorial.
        touched.ChangeLayer(kBlockLayer, 0);
    }
}

void InputController::OnMatchingFail(const SlotList& slots) {
    // Relies on the order PlaySwapTween sent: slot 0 now holds the other block and slot 1 the
    // touched one.
    TileSlot& a = *slots.at(0);
    TileSlot& b = *slots.at(1);
    Block& other = *a.getBlock();
    Block& touched = *b.getBlock();
    a.disconnectBlock();
    b.disconnectBlock();
    a.connectBlock(touched);
    b.connectBlock(other);
    Slide(touched, a);
    touched.ChangeLayer(kBlockLayer, 2);
    const BlockRef heldTouched(touched);
    Slide(other, b).SetOwner(this).OnComplete([this, heldTouched] {
        if (Block* block = heldTouched.get()) block->ChangeLayer(kBlockLayer, 0);
        // The turn is given back only when the slide ends, so no new swap can start while the
        // blocks are still moving back.
        TurnCompleteController::IS_TURN_COMPLETE = true;
        // The turn of a swap that went back ends here, not in TURNCOMPLETE.
        if (CurrentState == INPUT_STATE::TUTORIAL && tutorial) {
            tutorial->DropCompleteAndCheckNextTutorial();
        }
    });
    Pulse(this, touched);
    Flash(this, other);
    rt::Audio::Current().Play(DefineValues::SFX_SWAP_MISS);
    // Restarts the idle count that PlaySwapTween stopped, without waiting for the slide.
    hintController->StartTimer();
}

}  // namespace lark
