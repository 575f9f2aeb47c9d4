#include "blocks/effects/EffectDB.h"

#include <cmath>
#include <initializer_list>

#include "blocks/effects/BezierMoveTween.h"
#include "blocks/effects/ClipLook.h"
#include "blocks/effects/Effector.h"
#include "blocks/tiles/FloorTiles.h"
#include "data/GameDefine.h"
#include "runtime/render/Animator.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/tween/Ease.h"

namespace lark {
namespace {

using Frame = ClipLook::Frame;
using rt::GameObject;
using rt::Vec2;

// The turn waits for the rocket's clip, and a new special block for its place effect, so changing
// either changes how recorded levels play out.
constexpr float kBreakSeconds = 0.35f;
constexpr float kRocketSeconds = 0.8f;
constexpr float kPlaceSeconds = 0.15f;
constexpr float kPulseSeconds = 1;

constexpr rt::Color kGold{1, 0.86f, 0.3f};
constexpr rt::Color kWater{0.25f, 0.65f, 1};
constexpr rt::Color kSteel{0.72f, 0.8f, 0.86f};

constexpr Vec2 Square(float side) {
    return {side, side};
}

// The last `length` characters of the trigger, which name its colour.
std::string_view Ending(std::string_view trigger, std::size_t length) {
    return trigger.substr(trigger.size() - std::min(length, trigger.size()));
}

// The block bursts into small copies of itself.
void PaintBreak(const Frame& frame) {
    constexpr int kShards = 6;
    const std::string_view block = Ending(frame.trigger, 2);
    const float left = 1 - frame.progress;
    const float reach = rt::ApplyEase(rt::Ease::OutQuad, frame.progress);
    frame.Draw("ring", {}, Square(0.5f + 0.8f * reach), rt::kWhite.WithAlpha(0.6f * left));
    frame.Draw(block, {}, Square(left * left), rt::kWhite);
    for (int i = 0; i < kShards; ++i) {
        const Vec2 at = rt::Rotated({0, 0.2f + 0.55f * reach, 0}, 360.0f * i / kShards).xy();
        frame.Draw(block, at, Square(0.4f * left), rt::kWhite);
    }
}

// Two rockets keep pace with the rays and draw a streak behind them.
void PaintRocket(const Frame& frame) {
    const std::string_view look = Ending(frame.trigger, 4);  // "0_b3"
    const bool alongRow = look.starts_with('1');
    const float reach = 1 + frame.seconds / GameDefine::ROCKET_INTERVAL;
    const float left = 1 - frame.progress;
    const Vec2 streak{2 * reach, 0.5f * left};
    frame.Draw("disc", {}, alongRow ? streak : Vec2{streak.y, streak.x},
               rt::kWhite.WithAlpha(0.8f * left));
    for (const float way : {-reach, reach}) {
        frame.Draw(std::string(GameDefine::ROCKET).append(look),
                   alongRow ? Vec2{way, 0} : Vec2{0, way}, Square(1),
                   rt::kWhite.WithAlpha(rt::Clamp01(3 * left)));
    }
}

void PaintFlash(const Frame& frame) {
    frame.Draw("burst", {}, Square(0.8f + frame.progress), kGold.WithAlpha(1 - frame.progress));
}

void PaintPulse(const Frame& frame) {
    const float swell = std::sin(frame.seconds / kPulseSeconds * 6.2832f);
    frame.Draw("ring", {}, Square(1.05f + 0.07f * swell), kGold.WithAlpha(0.75f));
}

void AddLook(GameObject& effect, ClipLook::Painting painting, float length) {
    effect.Add<ClipLook>(painting, length).SetSorting("Effect", 0);
}

rt::SpriteRenderer& AddSprite(GameObject& object, const char* name, const char* layer, int order,
                              Vec2 size = {1, 1}, rt::Color color = rt::kWhite) {
    auto& sprite = object.Add<rt::SpriteRenderer>();
    sprite.sprite = {"Effects", name};
    sprite.SetSorting(layer, order);
    sprite.size = size;
    sprite.color = color;
    return sprite;
}

void AddClips(GameObject& effect, const std::vector<std::string>& triggers, float length) {
    auto& animator = effect.Add<rt::Animator>();
    auto& effector = effect.Add<Effector>();
    for (const std::string& trigger : triggers) {
        animator.clips.push_back({Effector::ClipName(trigger), length, trigger});
        effector.triggerAndEndTimeDic[trigger] = Effector::kWholeClip;
    }
}

// Each prefix with each of the seven colours.
std::vector<std::string> PerColour(std::initializer_list<std::string> prefixes,
                                   const char* suffix = "") {
    std::vector<std::string> triggers;
    for (const std::string& prefix : prefixes) {
        for (char digit = '1'; digit <= '7'; ++digit) {
            triggers.push_back(prefix + 'b' + digit + suffix);
        }
    }
    return triggers;
}

void BlockBreak(GameObject& effect) {
    AddClips(effect, PerColour({"BlockCush_"}), kBreakSeconds);
    AddLook(effect, PaintBreak, kBreakSeconds);
}

void RocketAction(GameObject& effect) {
    AddClips(effect, PerColour({"Block_RAction0_", "Block_RAction1_"}), kRocketSeconds);
    AddLook(effect, PaintRocket, kRocketSeconds);
}

void Highlight(GameObject& effect) {
    AddLook(effect, PaintPulse, kPulseSeconds);
}

void RocketReady(GameObject& effect) {
    AddClips(effect, PerColour({"Block_R_"}, "a"), kPulseSeconds);
    Highlight(effect);
}

void UfoReady(GameObject& effect) {
    AddClips(effect, {"BlockReady"}, kPulseSeconds);
    Highlight(effect);
    effect.CreateChild("Block").Add<rt::SpriteRenderer>();
}

void SpecialPlaced(GameObject& effect) {
    effect.Add<Effector>().duration = kPlaceSeconds;
    AddLook(effect, PaintFlash, kPlaceSeconds);
}

// In front of the blocks, which pass behind it.
void PipeBody(GameObject& effect) {
    AddSprite(effect, GameDefine::TILE_PIPE, "Block", 5);
}

void PipeEntrances(GameObject& effect) {
    const auto addRim = [&](const char* name, float y) {
        GameObject& rim = effect.CreateChild(name);
        rim.localPosition.y = y;
        AddSprite(rim, "square", "Block", 6, {1, 0.14f}, kSteel);
        return &rim;
    };
    auto& entrances = effect.Add<PipeEntranceOnOff>();
    entrances.topEntrance = addRim("Top", 0.43f);
    entrances.botEntrance = addRim("Bottom", -0.43f);
}

void Splash(GameObject& effect) {
    AddSprite(effect, GameDefine::TILE_SPLASH_CODE, "Tile", 2);
}

void SpawnerMark(GameObject& effect) {
    AddSprite(effect, "arrow", "Effect", 0, Square(0.6f), rt::kWhite.WithAlpha(0.6f));
}

void BottomMark(GameObject& effect) {
    GameObject& arrow = effect.CreateChild("Arrow");
    arrow.localPosition.y = -0.25f;
    AddSprite(arrow, "arrow", "Effect", 1, Square(0.5f), kGold);
}

// The effect stands on the lower edge of the highest water tiles.
void WaterStrip(GameObject& effect) {
    AddSprite(effect, "square", "Effect", 0, {GameDefine::MAX_COL, 0.4f}, kWater.WithAlpha(0.55f));
}

void ExtraMoves(GameObject& effect) {
    effect.Add<BezierMoveTween>();
    AddSprite(effect, "star", "Effect4", 0, Square(1.2f), kGold);
}

constexpr EffectDB::Prefab kPrefabs[] = {
    {"FX_BlockCush", BlockBreak},        {"FX_Block_RAction", RocketAction},
    {"FX_Block_R", RocketReady},         {"FX_Block", UfoReady},
    {"FX_Blcok_Special", SpecialPlaced}, {"FX_BlockSPHint", Highlight},
    {"FX_BlockTouch", Highlight},        {"FX_Pipe", PipeBody},
    {"FX_PipeB", PipeEntrances},         {"FX_Splash", Splash},
    {"FX_Generator", SpawnerMark},       {"FX_BringdownTarget", BottomMark},
    {"FX_BringdownWater", WaterStrip},   {"FX_IngameItem3Move", ExtraMoves},
    {"FX_IngameItem5Move", ExtraMoves},
};

}  // namespace

std::span<const EffectDB::Prefab> EffectDB::effectPrefabList() {
    return kPrefabs;
}

}  // namespace lark
