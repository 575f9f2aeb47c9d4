/*
 * Fades a dimming image in and out behind a scene's popups. A flag holds which way the background
 * was last sent, and the handle of the running fade lets the next call stop it before it sets a
 * colour or starts its own tween.
 */
#include "framework/popup/PopupLibrary.h"

#include <utility>

#include "runtime/ui/Image.h"

namespace lark {
namespace {

constexpr rt::Color kClear = rt::kBlack.WithAlpha(0);
constexpr rt::Color kLight = rt::kBlack.WithAlpha(0.2f);
constexpr rt::Color kDark = rt::kBlack.WithAlpha(0.8f);
constexpr float kFadeOutSeconds = 0.25f;

}  // namespace

void PopupLibrary::ShowPopupBackground(bool lighter, float duration, float delay) {
    if (std::exchange(isBackgroundActive_, true)) return;
    rt::Image& image = *PopupBackground;
    // A fade-out under way is taken over where it stands, so the dimming never blinks.
    if (!backgroundFade_.IsPlaying()) image.color = kClear;
    // A fade-out ends by disabling the image, so it must not run on beside the new fade.
    backgroundFade_.Kill();
    image.SetEnabled(true);
    backgroundFade_ = rt::tween::Tint(image, lighter ? kLight : kDark, duration).SetDelay(delay);
}

void PopupLibrary::ShowPopupBackgroundFast() {
    if (std::exchange(isBackgroundActive_, true)) return;
    backgroundFade_.Kill();
    PopupBackground->SetEnabled(true);
    PopupBackground->color = kDark;
}

void PopupLibrary::HidePopupBackground() {
    if (!std::exchange(isBackgroundActive_, false)) return;
    rt::Image& image = *PopupBackground;
    backgroundFade_.Kill();
    backgroundFade_ = rt::tween::Tint(image, kClear, kFadeOutSeconds).OnComplete([&image] {
        image.SetEnabled(false);
    });
}

}  // namespace lark
