/*
 * Lends pooled effect objects to the level and keeps a list of those that are out. PlaceEffect and
 * PlayEffect borrow through GetEffectByName, which lists the effect, and ReturnEffect strikes it
 * off again. PlayEffect closes that circle by itself through the effect's completion listener.
 */
#include "blocks/effects/EffectFactory.h"

#include "blocks/effects/Effector.h"
#include "framework/core/VxPoolManager.h"

namespace lark {

rt::GameObject* EffectFactory::GetEffectByName(std::string_view name) {
    rt::GameObject* effect = VxPoolManager::Instance()->GetEffect(name);
    if (!effect) return nullptr;
    effect->localScale = rt::Vec3::All(1);
    activatedEffect_.emplace_back(effect);
    return effect;
}

rt::GameObject* EffectFactory::PlaceEffect(std::string_view name, rt::GameObject& parent,
                                           rt::Vec3 localPosition) {
    rt::GameObject* effect = GetEffectByName(name);
    if (!effect) return nullptr;
    effect->SetParent(&parent);
    effect->localPosition = localPosition;
    return effect;
}

void EffectFactory::PlayEffect(std::string_view name, std::string_view trigger,
                               rt::GameObject& parent, rt::Vec3 localPosition,
                               std::function<void()> onComplete) {
    rt::GameObject* effect = PlaceEffect(name, parent, localPosition);
    Effector* effector = effect ? effect->Get<Effector>() : nullptr;
    if (!effector) {
        // The effect may be null here, which ReturnEffect ignores. The callback waits for the next
        // frame so that it does not run inside the caller's own call.
        ReturnEffect(effect);
        if (onComplete) rt::OnNextFrame(this, std::move(onComplete));
        return;
    }
    // The listener is in place before Play starts the timer. The caller's callback runs first,
    // while the effect is still out.
    effector->AddOnCompleteListener([this, effector, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        effector->RemoveListener();
        ReturnEffect(&effector->gameObject());
    });
    effector->Play(trigger);
}

void EffectFactory::ReturnEffect(rt::GameObject* effect) {
    if (!effect) return;
    if (auto* effector = effect->Get<Effector>()) effector->OnToPool();
    VxPoolManager::Instance()->ReturnEffect(*effect);
    std::erase(activatedEffect_, effect);
}

void EffectFactory::LevelFinish() {
    for (rt::GameObject* effect : activatedEffect_) {
        if (effect) VxPoolManager::Instance()->ReturnEffect(*effect);
    }
}

}  // namespace lark
