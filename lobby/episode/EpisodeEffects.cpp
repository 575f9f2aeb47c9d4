/*
 * Plays two timed shows of the episode screen. The clear show is a routine paced by waits; it
 * starts a second routine that reveals the slots beside it, and hands control back through a
 * callback once the input blocker is closed. The blueprint starts tweens and a timer when it opens
 * or closes, while its Update derives the fold from wherever the tween has put the page.
 */
#include "lobby/episode/EpisodeEffects.h"

#include <cmath>

#include "framework/ui/UILoadingBlocker.h"
#include "lobby/episode/UIEpisodeSlotItem.h"
#include "lobby/topbar/UILobbyMain.h"
#include "runtime/time/Routine.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Image.h"

namespace lark {
namespace {

constexpr float kBannerSeconds = 1.25f;
constexpr float kHiddenSeconds = 0.3f;
constexpr float kBannerEndSeconds = 2.33f;
constexpr float kRevealDelay = 0.4f;
// Both the growth time of one slot and the gap to the next. RevealSeconds in the header repeats
// this 0.12, so the two change together.
constexpr float kSlotStep = 0.12f;
constexpr float kSlotSettle = 0.305f;

}  // namespace

void UIEpisodeClearEffect::PlayEpisodeClearEffect(std::vector<UIEpisodeSlotItem*> slotList,
                                                  std::function<void()> onCompleteAction) {
    onComplete = std::move(onCompleteAction);
    // The show lasts seconds, so the raw pointers become Refs that the routines test before each
    // use.
    std::vector<rt::Ref<UIEpisodeSlotItem>> slots(slotList.begin(), slotList.end());
    StartRoutine(CoEpisodeClearEffect(std::move(slots)));
}

rt::Routine UIEpisodeClearEffect::CoEpisodeClearEffect(
    std::vector<rt::Ref<UIEpisodeSlotItem>> slotList) {
    playing_ = true;
    UILoadingBlocker::Instance()->ShowLoadingBlocker(true);
    if (banner) {
        banner->SetActive(true);
        banner->localScale = rt::Vec3::All(0.2f);
        rt::tween::Scale(*banner, 1.0f, kBannerSeconds * 0.6f).SetEase(rt::Ease::OutBack);
    }
    co_await rt::WaitSeconds(kBannerSeconds);
    for (const auto& slot : slotList) {
        if (slot) slot->SetForEpisodeClearEffectHide();
    }
    gameObject().localScale = rt::Vec3::All(2);
    co_await rt::WaitSeconds(kHiddenSeconds);
    StartRoutine(CoSlotEffect(slotList));
    // Five slots give 0.12 * 5 + 0.297 = 0.897, so the second scale takes 0.497 seconds. With no
    // slots 0.297 - 0.4 is negative, and the floor of 0.01 keeps the duration positive.
    const float reveal = RevealSeconds(static_cast<int>(slotList.size()));
    rt::Sequence(this)
        .Append(rt::tween::Scale(gameObject(), 1.25f, 0.4f))
        .Append(rt::tween::Scale(gameObject(), 1.0f, std::max(reveal - 0.4f, 0.01f)));
    co_await rt::WaitSeconds(reveal + 0.15f);
    if (banner) rt::tween::Scale(*banner, 1.2f, 0.3f);
    co_await rt::WaitSeconds(kBannerEndSeconds);
    if (banner) banner->SetActive(false);
    gameObject().localScale = rt::Vec3::All(1);
    UILoadingBlocker::Instance()->CloseLoadingBlocker();
    playing_ = false;
    // Emptied before the call, so a callback that starts another show doesn't have its new
    // onComplete wiped.
    if (const auto done = std::exchange(onComplete, nullptr)) done();
}

rt::Routine UIEpisodeClearEffect::CoSlotEffect(std::vector<rt::Ref<UIEpisodeSlotItem>> slotList) {
    co_await rt::WaitSeconds(kRevealDelay);
    for (const auto& slot : slotList) {
        if (!slot) continue;
        slot->SetForEpisodeClearEffectShow();
        rt::GameObject& object = slot->gameObject();
        // One bounce lasts 0.425 seconds and the next slot starts after 0.12, so up to four slots
        // move at once.
        rt::Sequence(slot.get())
            .Append(rt::tween::Scale(object, 1.1f, kSlotStep))
            .Append(rt::tween::Scale(object, 1.0f, kSlotSettle));
        co_await rt::WaitSeconds(kSlotStep);
    }
}

void UIBluePrintEffect::Awake() {
    UIObjectBase::Awake();
    // UIClose sends the page back here, so this has to be read before a slide has moved it.
    if (_Front) _originPos = _Front->localPosition;
}

bool UIBluePrintEffect::IsOpen() const {
    return gameObject().activeSelf();
}

void UIBluePrintEffect::UIOpen() {
    if (goBlocker) goBlocker->SetActive(true);
    gameObject().SetActive(true);
    if (_Front) {
        rt::tween::Kill(*_Front);
        rt::tween::LocalMove(*_Front, {}, OpenTweenTime);
    }
    RegisterCloseButtonEvent({this, &UIBluePrintEffect::UIClose});
    // Opening again restarts the full 4 seconds: 2 for the slide and 2 at rest.
    autoClose_.Cancel();
    autoClose_ = rt::After(this, AutoCloseTime, [this] { UIClose(); });
    if (UILobbyMain* bars = UILobbyMain::Instance()) bars->HideObjects();
}

void UIBluePrintEffect::UIClose() {
    autoClose_.Cancel();
    RemoveCloseButtonEvent();
    if (!_Front) return;
    rt::tween::Kill(*_Front);
    rt::tween::LocalMove(*_Front, _originPos, CloseTweenTime).OnComplete([this] {
        gameObject().SetActive(false);
        if (goBlocker) goBlocker->SetActive(false);
        if (UILobbyMain* bars = UILobbyMain::Instance()) bars->ShowObjects(false);
    });
}

void UIBluePrintEffect::SetImage(const rt::Sprite& front) {
    if (imageBack) imageBack->sprite = front;
    if (imageFront) imageFront->sprite = front;
}

// A page at (100, 100) stands at 45 degrees, which gives page -90, mask -45 and shading 45. The
// centre gives 0 degrees and so no fold.
std::optional<UIBluePrintEffect::Fold> UIBluePrintEffect::FoldFor(rt::Vec2 local) {
    const float a = std::atan2(local.y, local.x) * 180 / 3.1415927f;
    if (a <= 0 || a >= 90) return std::nullopt;
    const float r = (90 - a) * -2;
    return Fold{r, r / 2, r / 2 + 90};
}

void UIBluePrintEffect::Update() {
    if (!_Front || !_Back) return;
    _Back->localPosition = {};
    _Back->localRotation = 0;
    const std::optional<Fold> fold = FoldFor(_Front->localPosition.xy());
    if (!fold) return;
    _Front->localRotation = fold->page;
    // _Back was just put at zero, so this is half the page's position: (200, 100) gives (100, 50).
    const rt::Vec3 middle = (_Back->localPosition + _Front->localPosition) * 0.5f;
    if (_BackMask) {
        _BackMask->localPosition = middle;
        _BackMask->localRotation = fold->mask;
    }
    if (_GradOutter) {
        _GradOutter->localPosition = middle;
        _GradOutter->localRotation = fold->shading;
    }
}

}  // namespace lark
