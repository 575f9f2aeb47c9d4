/*
 * Decides which slots get the drag finger and supplies the finger itself, pooled if possible and
 * otherwise built on the spot.
 */
#include "lobby/tutorial/TutorialFinger.h"

#include "lobby/effects/ParticlePoolManager.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

constexpr float kFingerSize = 190;
constexpr int kFirstPart = 11;

}  // namespace

bool HasDragFinger(int slotID) {
    // Drops the last two digits and keeps the next four: 2001103 gives 20011, then 11, a match;
    // 2011103 gives 111, which is none.
    return slotID / 100 % 10000 == kFirstPart;
}

rt::GameObject& SpawnTutorialFinger(rt::GameObject& parent, float degrees) {
    rt::GameObject* finger = nullptr;
    if (ParticlePoolManager* pool = ParticlePoolManager::Instance()) {
        if (UIEffectPlayer* effect = pool->PlayParticle(LobbyEffect::FX_TutoFinger, &parent, true)) {
            finger = &effect->gameObject();
        }
    }
    if (!finger) {
        finger = &rt::ui::AddImage(parent, "TutorialFinger", {.size = {kFingerSize, kFingerSize}},
                                   {"", "TutoFinger"})
                      .gameObject();
        // The image must let touches through, or it would cover the very thing it points at.
        finger->Get<rt::Image>()->blocksPointer = false;
        rt::tween::Scale(*finger, 1.12f, 0.45f).SetLoops(rt::Tween::kForever);
    }
    // Set for both sources, so the caller gets the same pose whether the finger was pooled or
    // built.
    finger->localPosition = {};
    finger->localScale = {1, 1, 1};
    finger->localRotation = degrees;
    return *finger;
}

}  // namespace lark
