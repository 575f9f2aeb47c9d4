/*
 * Carries a collected coin from hidden to the counter and back out of sight. Build leaves it dark
 * and Init makes it visible. MoveEffect then starts two tweens at once on the same object: the
 * move, whose end turns on the animator and the sound, and a longer scale, whose end calls
 * RecycleEffect. Init therefore comes before MoveEffect, and the coin cleans up after itself.
 */
#include "lobby/effects/UICoinCollectEffect.h"

#include <cmath>

#include "framework/ui/UIEffectPlayer.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Random.h"
#include "runtime/render/Animator.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Image.h"

namespace lark {
namespace {

constexpr rt::Color kCoinColor{0.98f, 0.8f, 0.25f};
constexpr rt::Color kRimColor{0.85f, 0.55f, 0.1f};

}  // namespace

UICoinCollectEffect& UICoinCollectEffect::Build(rt::GameObject& parent) {
    rt::GameObject& root = rt::ui::AddRect(parent, "FX_UICoinCollect", {{0, 0}, {kSize, kSize}});
    auto& coin = root.Add<UICoinCollectEffect>();
    rt::Image& rim = rt::ui::AddImage(root, "Coin", {{0, 0}, {kSize, kSize}}, {"", "disc"});
    rim.color = kRimColor;
    rt::Image& face = rt::ui::AddImage(rim.gameObject(), "Face",
                                       {{0, 0}, {kSize * 0.75f, kSize * 0.75f}}, {"", "disc"});
    face.color = kCoinColor;
    coin.iconCoin = &rim.gameObject();
    coin.iconCoin->SetActive(false);
    auto& animator = root.Add<rt::Animator>();
    animator.SetEnabled(false);
    coin.animator = &animator;
    return coin;
}

void UICoinCollectEffect::Init() {
    if (iconCoin) iconCoin->SetActive(true);
}

void UICoinCollectEffect::MoveEffect(rt::Vec3 target) {
    // Rounds each axis: (10.4, 20.6, 0) becomes (10, 21, 0).
    const rt::Vec3 snapped{std::round(target.x), std::round(target.y), std::round(target.z)};
    const float seconds = rt::Random().Range(kShortestFlight, kLongestFlight);
    rt::tween::LocalMove(gameObject(), snapped, seconds)
        .SetEase(rt::Ease::OutQuad)
        .OnComplete([this] {
            if (animator) animator->SetEnabled(true);
            rt::Audio::Current().Play("qz_sfx_ui_coin_collect");
        });
    // The scale doubles as the coin's clock: its 3 seconds against a flight of at most about 1.2
    // leave the animator some 1.8 seconds to run.
    rt::tween::Scale(gameObject(), 1, kScaleSeconds).OnComplete([this] { RecycleEffect(); });
}

// Restores the hidden state Build left, so a pooled copy can be used again.
void UICoinCollectEffect::RecycleEffect() {
    if (iconCoin) iconCoin->SetActive(false);
    if (animator) animator->SetEnabled(false);
    if (auto* pooled = gameObject().Get<UIEffectPlayer>()) return pooled->DoRecycleControl();
    gameObject().Destroy();
}

}  // namespace lark
