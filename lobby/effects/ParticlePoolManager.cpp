/*
 * Plays the lobby's small visual effects from a pool, with their looks described in one table.
 * Each row becomes a world template that joins a particle player to a picture pulsing in time with
 * it. On Awake the templates are registered first, because the pool then spawns its copies by
 * template name. PlayParticle takes a copy, puts it under the wanted parent, clears its old
 * placement and starts it if asked.
 */
#include "lobby/effects/ParticlePoolManager.h"

#include <cmath>
#include <utility>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Pool.h"
#include "runtime/core/World.h"
#include "runtime/render/Particles.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

struct EffectLookSpec {
    LobbyEffect effect;
    int poolSize;       // Copies made when the lobby opens; 0 for no pool.
    float duration;     // Seconds one play lasts.
    bool loop;
    rt::Color color;
    rt::Vec2 size;
    const char* sprite;  // The look's picture; empty for a plain ring of light.
};

constexpr rt::Color kGlow{1, 0.9f, 0.45f, 0.85f};
constexpr rt::Color kRed{0.95f, 0.3f, 0.3f, 0.9f};
constexpr rt::Color kWhiteGlow{1, 1, 1, 0.9f};

// The one source for template, pool size and look. A new effect needs a row here and a case in
// NameOf, since the template is registered under that name.
constexpr EffectLookSpec kSpecs[] = {
    {LobbyEffect::Particle_SlotOpen, 1, 0.5f, false, kWhiteGlow, {420, 420}, "burst"},
    {LobbyEffect::Particle_SlotClose, 1, 0.4f, false, kWhiteGlow, {360, 360}, "burst"},
    {LobbyEffect::Particle_SlotLoop, 1, 1, true, kGlow, {300, 300}, "ring"},
    {LobbyEffect::Particle_NotEnoughCoin, 1, 0.8f, false, kRed, {220, 220}, "ring"},
    {LobbyEffect::FX_TutoFinger, 1, 1, true, kWhiteGlow, {140, 140}, "fx_finger"},
    {LobbyEffect::FX_TutoArrow, 0, 1, true, kWhiteGlow, {120, 120}, "arrow"},
    {LobbyEffect::FX_SlotIconSelect, 1, 1, true, kGlow, {230, 230}, "ring"},
    {LobbyEffect::FX_UICoinCollect, 8, 1.2f, false, {0.98f, 0.8f, 0.25f, 1}, {70, 70}, "disc"},
};

const EffectLookSpec& SpecOf(LobbyEffect effect) {
    for (const EffectLookSpec& spec : kSpecs) {
        if (spec.effect == effect) return spec;
    }
    // An effect without a row gets the first one, so the reference returned is valid for any
    // input.
    return kSpecs[0];
}

// Shows the effect's picture while its particle plays, pulsing with the particle's time.
class EffectLook final : public rt::Behaviour {
public:
    rt::Ref<rt::Particles> particle;
    rt::Ref<rt::GameObject> look;

private:
    void Update() override {
        const bool playing = particle && particle->IsPlaying();
        if (!look) return;
        // Switches only on a change. This also runs in the frame after the particle stops, which
        // is what hides the picture again.
        if (look->activeSelf() != playing) look->SetActive(playing);
        if (!playing) return;
        // The lower limit of 0.01 keeps a duration of zero from dividing by zero.
        const float phase = particle->time() / std::max(particle->duration, 0.01f);
        // One full wave per play, between 0.75 and 1.05: a quarter of the way through, the sine is
        // 1 and the scale 0.9 + 0.15 = 1.05; at three quarters it is 0.75.
        const float pulse = 0.9f + 0.15f * std::sin(phase * 6.2831853f);
        look->localScale = rt::Vec3::All(pulse);
    }
};

void BuildEffect(rt::GameObject& root, const EffectLookSpec& spec) {
    auto& rect = root.Add<rt::RectTransform>();
    rect.sizeDelta = spec.size;
    auto& particle = root.Add<rt::Particles>();
    particle.duration = spec.duration;
    particle.loop = spec.loop;
    particle.color = {0, 0, 0, 0};  // The look below is what shows on the canvas.
    particle.radius = 0;
    auto& player = root.Add<UIEffectPlayer>();
    player.particle = &particle;
    rt::Image& image = rt::ui::AddImage(root, "Look", {.size = spec.size}, {"", spec.sprite});
    image.color = spec.color;
    image.blocksPointer = false;
    // Starts hidden; EffectLook shows it once the particle plays.
    image.gameObject().SetActive(false);
    auto& look = root.Add<EffectLook>();
    look.particle = &particle;
    look.look = &image.gameObject();
}

}  // namespace

std::string_view NameOf(LobbyEffect effect) {
    switch (effect) {
        case LobbyEffect::Particle_SlotOpen: return "Particle_SlotOpen";
        case LobbyEffect::Particle_SlotClose: return "Particle_SlotClose";
        case LobbyEffect::Particle_SlotLoop: return "Particle_SlotLoop";
        case LobbyEffect::Particle_NotEnoughCoin: return "Particle_NotEnoughCoin";
        case LobbyEffect::FX_TutoFinger: return "FX_TutoFinger";
        case LobbyEffect::FX_TutoArrow: return "FX_TutoArrow";
        case LobbyEffect::FX_SlotIconSelect: return "FX_SlotIconSelect";
        case LobbyEffect::FX_UICoinCollect: return "FX_UICoinCollect";
    }
    return "";
}

void RegisterLobbyEffectTemplates() {
    rt::World& world = rt::World::Current();
    for (const EffectLookSpec& spec : kSpecs) {
        const std::string name(NameOf(spec.effect));
        // Templates belong to the world and may still be there from an earlier visit to the lobby,
        // so names already known are skipped.
        if (world.HasTemplate(name)) continue;
        // The row is captured by value, so the builder does not depend on the loop variable.
        world.RegisterTemplate(name, [spec](rt::GameObject& root) { BuildEffect(root, spec); });
    }
}

void ParticlePoolManager::Awake() {
    instance_ = this;
    RegisterLobbyEffectTemplates();
    pool_ = &rt::Pool::Create(kPoolName);
    for (const EffectLookSpec& spec : kSpecs) {
        // All copies are taken before any goes back. Returning each one at once would let the next
        // Spawn hand out the same copy, and the coin effect would end up with one instead of
        // eight.
        std::vector<rt::GameObject*> made;
        for (int k = 0; k < spec.poolSize; ++k) {
            if (rt::GameObject* copy = pool_->Spawn(NameOf(spec.effect))) made.push_back(copy);
        }
        for (rt::GameObject* copy : made) pool_->Despawn(*copy);
    }
}

void ParticlePoolManager::OnDestroy() {
    // The pool has a game object of its own, which would otherwise outlive this manager.
    if (pool_) pool_->gameObject().Destroy();
}

// Returns null for an effect with a pool size of 0, such as FX_TutoArrow, and when no copy can be
// had, so callers must test the result. With play false the copy is placed but not started, and
// the caller starts it.
UIEffectPlayer* ParticlePoolManager::PlayParticle(LobbyEffect effect, rt::GameObject* parent,
                                                  bool play) {
    if (SpecOf(effect).poolSize == 0 || !pool_) return nullptr;
    rt::GameObject* copy = pool_->Spawn(NameOf(effect));
    if (!copy) return nullptr;
    copy->SetParent(parent ? parent : &gameObject());
    // A reused copy still carries the placement of its last use. The reset follows SetParent
    // because these values are relative to the new parent.
    copy->localPosition = {};
    copy->localScale = rt::Vec3::All(1);
    copy->localRotation = 0;
    auto* player = copy->Get<UIEffectPlayer>();
    player->PoolSetting(true, true);
    // A looping effect stays until it is stopped.
    if (play) player->PlayEffect(!SpecOf(effect).loop);
    return player;
}

}  // namespace lark
