/*
 * Keeps the trigger and start time of the running clip and hands them to a painting function at
 * each draw. Without an animator the time simply runs from when the object was enabled.
 */
#include "blocks/effects/ClipLook.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Animator.h"
#include "runtime/render/Painter.h"
#include "runtime/time/Clock.h"

namespace lark {

void ClipLook::Awake() {
    if (auto* animator = gameObject().Get<rt::Animator>()) {
        animator->onClipStart.Add({this, &ClipLook::OnClipStart});
    }
}

void ClipLook::OnEnable() {
    // A pooled effect would otherwise start with the trigger of its last use.
    trigger_.clear();
    startedAt_ = rt::Clock::Current().time();
}

void ClipLook::OnClipStart(const rt::AnimationClip& clip) {
    trigger_ = clip.trigger;
    startedAt_ = rt::Clock::Current().time();
}

void ClipLook::Draw(const rt::DrawContext& context) const {
    const auto seconds = static_cast<float>(rt::Clock::Current().time() - startedAt_);
    const rt::Placement place = rt::PlaceInWorld(gameObject(), {1, 1}, context.worldToScreen);
    // Progress stops at 1 while seconds run on: with a length of 0.5, after 0.75 seconds they are
    // 1 and 0.75.
    painting_({trigger_, seconds, rt::Clamp01(seconds / length_), context.painter, place.toScreen});
}

void ClipLook::Frame::Draw(std::string_view sprite, rt::Vec2 at, rt::Vec2 size,
                           rt::Color tint) const {
    if (sprite.empty() || tint.a <= 0) return;
    // `at` is the sprite's centre, the rectangle wants its corner.
    const rt::Rect rect{at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
    painter.DrawSprite({toScreen, rect}, {"Effects", std::string(sprite)}, tint);
}

}  // namespace lark
