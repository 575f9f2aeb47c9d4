/*
 * Builds the templates of the game's effects in code. Three tables pair an effect's name with a
 * function that fits out an empty object: AddClips gives it the triggers it can play and their
 * lengths, AddLook a painting function that draws it from trigger and time. The trigger text ties
 * these together, since painters read colour, direction or phase out of it. A new or changed
 * trigger must therefore agree between the caller, the clips and the painter. Two of the tables
 * are joined for effectPrefabList, the third is handed out by obstaclePrefabList.
 */
#include "blocks/effects/EffectDB.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "blocks/effects/BezierMoveTween.h"
#include "blocks/effects/BlockIconChanger.h"
#include "blocks/effects/ClipLook.h"
#include "blocks/effects/Effector.h"
#include "blocks/effects/Follower.h"
#include "blocks/tiles/FloorTiles.h"
#include "data/GameDefine.h"
#include "data/level/LevelCodes.h"
#include "framework/display/VqSortingGroup.h"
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
// One swing of PaintPulse, and also the clip length of the effects that mark a block as ready.
constexpr float kPulseSeconds = 1;

constexpr rt::Color kGold{1, 0.86f, 0.3f};
constexpr rt::Color kWater{0.25f, 0.65f, 1};
constexpr rt::Color kSteel{0.72f, 0.8f, 0.86f};

constexpr Vec2 Square(float side) {
    return {side, side};
}

// The last `length` characters of the trigger, which name its colour.
std::string_view Ending(std::string_view trigger, std::size_t length) {
    // "BlockCush_b3" with length 2 gives "b3". Without the min, a trigger shorter than `length`,
    // such as the empty one before the first clip, would make the subtraction wrap around and
    // substr throw.
    return trigger.substr(trigger.size() - std::min(length, trigger.size()));
}

// The block bursts into small copies of itself.
void PaintBreak(const Frame& frame) {
    constexpr int kShards = 6;
    const std::string_view block = Ending(frame.trigger, 2);
    // Falls from 1 to 0 and drives both fading and shrinking. Halfway through, the middle copy has
    // side 0.25 and the shards 0.2, while reach is already 0.75 because the ease starts fast.
    const float left = 1 - frame.progress;
    const float reach = rt::ApplyEase(rt::Ease::OutQuad, frame.progress);
    frame.Draw("ring", {}, Square(0.5f + 0.8f * reach), rt::kWhite.WithAlpha(0.6f * left));
    frame.Draw(block, {}, Square(left * left), rt::kWhite);
    for (int i = 0; i < kShards; ++i) {
        // Turns an upward vector in steps of 60 degrees, so the shards form an even circle that
        // widens from 0.2 to 0.75.
        const Vec2 at = rt::Rotated({0, 0.2f + 0.55f * reach, 0}, 360.0f * i / kShards).xy();
        frame.Draw(block, at, Square(0.4f * left), rt::kWhite);
    }
}

// Two rockets keep pace with the rays and draw a streak behind them.
void PaintRocket(const Frame& frame) {
    const std::string_view look = Ending(frame.trigger, 4);  // "0_b3"
    const bool alongRow = look.starts_with('1');
    // The rockets start one unit from the centre and gain another with every ROCKET_INTERVAL:
    // after three intervals they are 4 units out. The streak is twice as long, so it ends at both
    // rockets.
    const float reach = 1 + frame.seconds / GameDefine::ROCKET_INTERVAL;
    const float left = 1 - frame.progress;
    const Vec2 streak{2 * reach, 0.5f * left};
    frame.Draw("disc", {}, alongRow ? streak : Vec2{streak.y, streak.x},
               rt::kWhite.WithAlpha(0.8f * left));
    // Tripling `left` before the clamp keeps the rockets fully opaque for two thirds of the clip
    // and fades them in the last third.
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
    // Uses seconds, not progress, so the pulse keeps swinging after the look's length is over. The
    // side moves between 0.98 and 1.12.
    const float swell = std::sin(frame.seconds / kPulseSeconds * 6.2832f);
    frame.Draw("ring", {}, Square(1.05f + 0.07f * swell), kGold.WithAlpha(0.75f));
}

// The painter is a plain function without state, so whatever varies must come through the frame.
void AddLook(GameObject& effect, ClipLook::Painting painting, float length) {
    effect.Add<ClipLook>(painting, length).SetSorting("Effect", 0);
}

// Returns the renderer so that a caller can keep hold of it, as UfoMark does for its icon.
rt::SpriteRenderer& AddSprite(GameObject& object, const char* name, const char* layer, int order,
                              Vec2 size = {1, 1}, rt::Color color = rt::kWhite) {
    auto& sprite = object.Add<rt::SpriteRenderer>();
    sprite.sprite = {"Effects", name};
    sprite.SetSorting(layer, order);
    sprite.size = size;
    sprite.color = color;
    return sprite;
}

// Enters each trigger twice, as a clip in the animator and as an end time in the effector. It adds
// both components, so call it once per effect and push clips of another length onto them
// afterwards. ClipLook looks for the animator when it awakes, so the clips have to be there by
// then.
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
            // The prefix "Block_R_" with the suffix "a" gives "Block_R_b1a" to "Block_R_b7a".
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
    // The digit before the colour is the direction that PaintRocket reads, 1 for along the row.
    AddClips(effect, PerColour({"Block_RAction0_", "Block_RAction1_"}), kRocketSeconds);
    AddLook(effect, PaintRocket, kRocketSeconds);
}

// Has no clips: the look starts when the effect is enabled and pulses until the effect is taken
// away.
void Highlight(GameObject& effect) {
    AddLook(effect, PaintPulse, kPulseSeconds);
}

void RocketReady(GameObject& effect) {
    AddClips(effect, PerColour({"Block_R_"}, "a"), kPulseSeconds);
    // PaintPulse ignores the trigger, so all colours of the clip look alike.
    Highlight(effect);
}

void UfoReady(GameObject& effect) {
    AddClips(effect, {"BlockReady"}, kPulseSeconds);
    Highlight(effect);
    effect.CreateChild("Block").Add<rt::SpriteRenderer>();
}

void SpecialPlaced(GameObject& effect) {
    // There is no animator here, so the effector gets a fixed duration in place of clip lengths.
    effect.Add<Effector>().duration = kPlaceSeconds;
    AddLook(effect, PaintFlash, kPlaceSeconds);
}

// In front of the blocks, which pass behind it.
void PipeBody(GameObject& effect) {
    AddSprite(effect, GameDefine::TILE_PIPE, "Block", 5);
}

void PipeEntrances(GameObject& effect) {
    // The rims lie one order above the pipe's body. Each is 0.14 high with its centre at 0.43, so
    // its outer edge comes to 0.5 from the middle.
    const auto addRim = [&](const char* name, float y) {
        GameObject& rim = effect.CreateChild(name);
        rim.localPosition.y = y;
        AddSprite(rim, "square", "Block", 6, {1, 0.14f}, kSteel);
        return &rim;
    };
    // Holds pointers to the effect's own children, so that each end can be addressed separately.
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
    // Only the child is shifted, so whoever places the effect can put it at the plain position.
    arrow.localPosition.y = -0.25f;
    AddSprite(arrow, "arrow", "Effect", 1, Square(0.5f), kGold);
}

// The effect stands on the lower edge of the highest water tiles.
void WaterStrip(GameObject& effect) {
    // As wide as the widest board, whatever number of columns holds water, and half transparent so
    // that the blocks show through.
    AddSprite(effect, "square", "Effect", 0, {GameDefine::MAX_COL, 0.4f}, kWater.WithAlpha(0.55f));
}

void ExtraMoves(GameObject& effect) {
    // Carries the star along its flight. The sprite itself does not change on the way.
    effect.Add<BezierMoveTween>();
    AddSprite(effect, "star", "Effect4", 0, Square(1.2f), kGold);
}

// The names are keys that callers spell out, as GeneralBlock does with "FX_BlockCush". Change one
// only together with each of its callers.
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

// ---- The special blocks' effects (TNT, boomerang, UFO and the combinations) ----
//
// The turn waits for the TNT's blast, the double TNT's blast and the double UFO's wave, so changing
// these changes how recorded levels play out. A boomerang's flight is timed by its kind, not here.
constexpr float kTntBlastSeconds = 0.6f;
constexpr float kTntWaitSeconds = 0.3f;
constexpr float kTntX2Seconds = 0.7f;
constexpr float kUfoBodySeconds = 0.8f;
constexpr float kUfoWaveSeconds = 0.5f;  // The double UFO's wave starts when it ends.
constexpr float kFlightSeconds = 1;
constexpr float kSparkSeconds = 0.8f;

constexpr rt::Color kFire{1, 0.55f, 0.2f};
constexpr rt::Color kWild{0.75f, 0.5f, 1};

// "b3" from the first digit of the trigger; empty without one.
std::string ColourIn(std::string_view trigger) {
    // "Block_BT3ActionB" and "Block_BR_Action_b3_1" both give "b3", as the first digit from 1 to 7
    // decides and the direction at the end is not reached. It does not suit triggers with another
    // number before the colour, such as "Block_TActionA1_b3".
    const std::size_t digit = trigger.find_first_of("1234567");
    return digit == std::string_view::npos ? std::string() : std::string("b") + trigger[digit];
}

// `side` is the final width of both sprites. The burst starts at 0.4 of it, the ring at nothing:
// halfway through with a side of 3 they measure 2.55 and 2.25.
void PaintBlast(const Frame& frame, float side) {
    const float reach = rt::ApplyEase(rt::Ease::OutQuad, frame.progress);
    const float left = 1 - frame.progress;
    frame.Draw("burst", {}, Square(side * (0.4f + 0.6f * reach)), kFire.WithAlpha(left));
    frame.Draw("ring", {}, Square(side * reach), rt::kWhite.WithAlpha(0.7f * left));
}

void PaintTntBlast(const Frame& frame) {
    PaintBlast(frame, 3);
}

void PaintTntX2Blast(const Frame& frame) {
    PaintBlast(frame, 5);
}

// The fuse burns while the TNT waits for its second blast.
void PaintTntWait(const Frame& frame) {
    // Two swings a second, so the wait of 0.3 seconds shows a little more than half of one.
    const float swell = std::sin(frame.seconds * 12.566f);
    frame.Draw("ring", {}, Square(1.1f + 0.1f * swell), kFire.WithAlpha(0.8f));
}

void PaintFlight(const Frame& frame) {
    const std::string colour = ColourIn(frame.trigger);
    // Narrowing the sprite between 0.5 and 0.9 makes it look as if it turned. Because it follows
    // seconds, it goes on spinning when a flight takes longer than the look's length.
    const float spin = std::sin(frame.seconds * 25.0f);
    frame.Draw("disc", {}, Square(0.9f), kGold.WithAlpha(0.35f));
    // Until a clip has started there is no colour to name a sprite with, so only the disc shows.
    if (colour.empty()) return;
    frame.Draw(std::string(GameDefine::BOOMERANG) + "_" + colour, {}, {0.7f + 0.2f * spin, 0.9f},
               rt::kWhite);
}

void PaintSpark(const Frame& frame) {
    frame.Draw("star", {}, Square(0.5f + frame.progress), kGold.WithAlpha(1 - frame.progress));
}

void PaintUfoBody(const Frame& frame) {
    // "Block_WActionB" shows the closing burst. "Block_WActionA", and the empty trigger before it,
    // show the pulsing ring.
    const bool closing = frame.trigger.ends_with('B');
    const float swell = std::sin(frame.seconds * 9.42f);
    if (closing) {
        frame.Draw("burst", {}, Square(1 + 2 * frame.progress),
                   kWild.WithAlpha(1 - frame.progress));
    } else {
        frame.Draw("ring", {}, Square(1.3f + 0.15f * swell), kWild.WithAlpha(0.85f));
    }
}

void PaintLine(const Frame& frame) {
    // Depends on neither time nor trigger, so the star stays as it is for as long as the effect is
    // out.
    frame.Draw("star", {}, Square(0.45f), kWild);
}

void PaintWave(const Frame& frame) {
    const float reach = rt::ApplyEase(rt::Ease::OutQuad, frame.progress);
    // The ring grows from 1 to 19 units and fades on the way.
    frame.Draw("ring", {}, Square(1 + 18 * reach), kWild.WithAlpha(1 - frame.progress));
    frame.Draw("burst", {}, Square(1.5f), rt::kWhite.WithAlpha(1 - frame.progress));
}

void TntBlast(GameObject& effect) {
    // The variants A1 and A2 are separate triggers for the callers, but the painter draws them the
    // same.
    AddClips(effect, PerColour({"Block_TActionA1_", "Block_TActionA2_"}), kTntBlastSeconds);
    AddLook(effect, PaintTntBlast, kTntBlastSeconds);
}

void TntWait(GameObject& effect) {
    AddClips(effect, PerColour({"Block_TActionB1_", "Block_TActionB2_"}), kTntWaitSeconds);
    AddLook(effect, PaintTntWait, kTntWaitSeconds);
}

void TntX2Blast(GameObject& effect) {
    // This prefix has no underscore at its end, so the triggers read "Block_TxTActionb1" and so
    // on.
    AddClips(effect, PerColour({"Block_TxTAction"}), kTntX2Seconds);
    AddLook(effect, PaintTntX2Blast, kTntX2Seconds);
}

// The boomerang's, the TNT-boomerang's and the rocket-boomerang's flights.
void Flight(GameObject& effect) {
    // Four triggers for each colour, 28 in all. For 3 they are "Block_B3ActionB",
    // "Block_BT3ActionB", "Block_BR_Action_b3_0" and "Block_BR_Action_b3_1". PerColour cannot make
    // the first two, as it puts a "b" before the digit.
    std::vector<std::string> triggers;
    for (char digit = '1'; digit <= '7'; ++digit) {
        triggers.push_back(std::string("Block_B") + digit + "ActionB");
        triggers.push_back(std::string("Block_BT") + digit + "ActionB");
        for (const char* direction : {"_0", "_1"}) {
            triggers.push_back(std::string("Block_BR_Action_b") + digit + direction);
        }
    }
    AddClips(effect, triggers, kFlightSeconds);
    effect.Add<BezierMoveTween>();
    AddLook(effect, PaintFlight, kFlightSeconds);
}

void TakeOff(GameObject& effect) {
    AddLook(effect, PaintSpark, kSparkSeconds);
}

void BoomerangReady(GameObject& effect) {
    AddClips(effect, PerColour({"Block_B_"}, "a"), kPulseSeconds);
    Highlight(effect);
}

void UfoBody(GameObject& effect) {
    AddClips(effect, {"Block_WActionA", "Block_WActionB"}, kUfoBodySeconds);
    AddLook(effect, PaintUfoBody, kUfoBodySeconds);
}

void UfoLine(GameObject& effect) {
    effect.Add<Follower>();
    // PaintLine does not read progress, so this length changes nothing that is seen.
    AddLook(effect, PaintLine, 1);
}

void UfoMark(GameObject& effect) {
    AddLook(effect, PaintPulse, kPulseSeconds);
    // The icon sits on a child because SetIcon moves the icon's object, which would otherwise be
    // the whole effect. "b1" shows until SetIcon puts in the picture of the marked block.
    auto& icon = AddSprite(effect.CreateChild("Icon"), "b1", "Effect", 1);
    effect.Add<BlockIconChanger>().icon = &icon;
}

void UfoWave(GameObject& effect) {
    effect.Add<Effector>().duration = kUfoWaveSeconds;
    AddLook(effect, PaintWave, kUfoWaveSeconds);
}

// Several names may share a builder: the seven take-offs look alike, and both flight effects
// accept the triggers of all three boomerang kinds.
constexpr EffectDB::Prefab kSpecialPrefabs[] = {
    {"FX_Block_TActionA", TntBlast},    {"FX_Block_TActionB", TntWait},
    {"FX_Block_TxTAction", TntX2Blast}, {"FX_Block_BActionB", Flight},
    {"FX_Block_BRActionB", Flight},     {"FX_Block_B", BoomerangReady},
    {"FX_Block_B1Action", TakeOff},     {"FX_Block_B2Action", TakeOff},
    {"FX_Block_B3Action", TakeOff},     {"FX_Block_B4Action", TakeOff},
    {"FX_Block_B5Action", TakeOff},     {"FX_Block_B6Action", TakeOff},
    {"FX_Block_B7Action", TakeOff},     {"FX_Block_WAction", UfoBody},
    {"FX_Block_WActionTail", UfoLine},  {"FX_Block_WIdle", UfoMark},
    {"FX_Block_WxWAction", UfoWave},
};

// ---- End of the special blocks' effects ----

}  // namespace

std::span<const EffectDB::Prefab> EffectDB::effectPrefabList() {
    // Joined on the first call and never changed afterwards. Being static, the vector outlives the
    // call, so the returned span stays valid.
    static const std::vector<Prefab> all = [] {
        std::vector<Prefab> list(std::begin(kPrefabs), std::end(kPrefabs));
        list.insert(list.end(), std::begin(kSpecialPrefabs), std::end(kSpecialPrefabs));
        return list;
    }();
    return all;
}

// Obstacles, covers and hidden objects.
//
// Clip lengths: the turn waits for the popcorn's clip (it stays put meanwhile) and for the last
// pane of acrylic (its block is checked for a match at the end), so those two change how levels
// play out. The others only show.

namespace {

constexpr float kWoodSeconds = 0.9f;
constexpr float kCushionSeconds = 0.5f;
constexpr float kToastSeconds = 1.117f;
constexpr float kBrickSeconds = 0.8f;
constexpr float kPopcornSeconds = 0.5f;
constexpr float kAcrylicSeconds = 0.5f;
constexpr float kBubbleSeconds = 0.4f;
constexpr float kBubblePopSeconds = 1;
constexpr float kTickSeconds = 0.8f;
constexpr float kPuddingSeconds = 0.6f;
constexpr float kCherryRiseSeconds = 0.95f;
constexpr float kCherryFlightSeconds = 1;
constexpr float kSplashSeconds = 0.8f;
constexpr float kIceSeconds = 0.8f;
constexpr float kSofaRestSeconds = 0.55f;
constexpr float kSofaFlightSeconds = 1;
constexpr int kMostSofaCells = 9;  // A sofa's width or height.

constexpr rt::Color kCrumbs{0.78f, 0.55f, 0.3f};
constexpr rt::Color kIce{0.85f, 0.95f, 1};

// Both ends count: "Tick" from 1 to 3 gives "Tick1", "Tick2" and "Tick3". If `last` is below
// `first`, the list is empty.
std::vector<std::string> Numbered(std::string_view prefix, int first, int last,
                                  std::string_view suffix = "") {
    std::vector<std::string> triggers;
    for (int n = first; n <= last; ++n) {
        triggers.push_back(std::string(prefix) + std::to_string(n) + std::string(suffix));
    }
    return triggers;
}

// `more` must be a different vector, since a vector cannot insert a range of its own elements.
void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Pieces of `sprite` fly apart and fade.
void PaintShards(const Frame& frame, std::string_view sprite, rt::Color ring) {
    constexpr int kShards = 5;
    const float left = 1 - frame.progress;
    const float reach = rt::ApplyEase(rt::Ease::OutQuad, frame.progress);
    frame.Draw("ring", {}, Square(0.6f + 0.7f * reach), ring.WithAlpha(0.6f * left));
    for (int i = 0; i < kShards; ++i) {
        // The extra 20 degrees tilt the star of shards, which stand at 20, 92, 164, 236 and 308
        // degrees.
        const Vec2 at = rt::Rotated({0, 0.15f + 0.6f * reach, 0}, 360.0f * i / kShards + 20).xy();
        frame.Draw(sprite, at, Square(0.35f * left), rt::kWhite.WithAlpha(left));
    }
}

void PaintWoodChips(const Frame& frame) {
    PaintShards(frame, "ot", kCrumbs);
}

void PaintBrickDust(const Frame& frame) {
    PaintShards(frame, "obr", kCrumbs);
}

void PaintIceShards(const Frame& frame) {
    PaintShards(frame, "th", kIce);
}

void PaintPanes(const Frame& frame) {
    PaintShards(frame, "oac", kIce);
}

void PaintCushionPuff(const Frame& frame) {
    const float left = 1 - frame.progress;
    frame.Draw("ocu", {}, Square(1 + 0.3f * frame.progress), rt::kWhite.WithAlpha(0.7f * left));
}

void PaintPopcornPop(const Frame& frame) {
    const float left = 1 - frame.progress;
    frame.Draw("burst", {}, Square(0.6f + frame.progress), rt::kWhite.WithAlpha(left));
    // The shards add a ring of their own on top of the burst.
    PaintShards(frame, "opo1", rt::kWhite);
}

// A slice of toast pops up and sinks back.
void PaintToasting(const Frame& frame) {
    // Half a sine wave over the whole look: the slice climbs from 0.3 to 0.8 and is back at 0.3 at
    // the end.
    const float up = std::sin(frame.progress * 3.1416f);
    frame.Draw("square", {0, 0.3f + 0.5f * up}, {0.5f, 0.4f}, kGold);
}

void PaintBubble(const Frame& frame) {
    // Progress is measured against kBubbleSeconds, so the ring has faded after 0.4 seconds
    // although the pop's clip lasts 1 second.
    if (frame.trigger == "BubblePop_A") {
        const float left = 1 - frame.progress;
        frame.Draw("ring", {}, Square(1 + 0.6f * frame.progress), rt::kWhite.WithAlpha(left));
        return;
    }
    // On landing the bubble is 1.08 wide and 0.92 high, then eases back to round. With any trigger
    // but these two it is drawn at rest.
    const float squash = frame.trigger == "BubbleDropEnd" ? 0.08f * (1 - frame.progress) : 0;
    frame.Draw("obu", {}, {1 + squash, 1 - squash}, rt::kWhite);
}

void PaintRopeCut(const Frame& frame) {
    const float left = 1 - frame.progress;
    const float reach = 0.5f * frame.progress;
    // The two halves slide apart along the diagonal, half a unit each way.
    frame.Draw("oro1", {-reach, reach}, Square(0.5f), rt::kWhite.WithAlpha(left));
    frame.Draw("oro1", {reach, -reach}, Square(0.5f), rt::kWhite.WithAlpha(left));
}

void PaintPuddingWobble(const Frame& frame) {
    // Two swings that die away. Width and height move against each other, so the pudding seems to
    // keep its volume.
    const float wobble = 0.1f * std::sin(frame.progress * 12.566f) * (1 - frame.progress);
    frame.Draw("opu", {}, {1 + wobble, 1 - wobble}, rt::kWhite.WithAlpha(1 - frame.progress));
}

void PaintCherry(const Frame& frame) {
    // Progress is measured against kCherryFlightSeconds, so the rise clip of 0.95 seconds ends at
    // a height of 0.285.
    const float rise = frame.trigger == "PuddingCollect1" ? 0.3f * frame.progress : 0;
    frame.Draw("och", {0, rise}, Square(1), rt::kWhite);
}

void PaintBringdown(const Frame& frame) {
    // In flight the picture stays whole whatever the progress, because the flight may last longer
    // than the clip.
    if (frame.trigger == "BringdownCollect") {
        frame.Draw("brf", {}, Square(1), rt::kWhite);
        return;
    }
    const float left = 1 - frame.progress;
    frame.Draw("brf", {0, -0.5f * frame.progress}, Square(left), rt::kWhite);
    frame.Draw("ring", {0, -0.3f}, {1 + frame.progress, 0.4f}, kWater.WithAlpha(left));
}

void WoodBreak(GameObject& effect) {
    AddLook(effect, PaintWoodChips, kWoodSeconds);
}

void CushionHit(GameObject& effect) {
    // One trigger per hit point. The upper end comes from the level codes, so tougher cushions
    // there get their clips without a change here.
    AddClips(effect, Numbered("Dotori", 1, LevelCodes::MostHitPoints(GameDefine::BLOCK_CUSHION)),
             kCushionSeconds);
    AddLook(effect, PaintCushionPuff, kCushionSeconds);
}

void Toasting(GameObject& effect) {
    AddLook(effect, PaintToasting, kToastSeconds);
}

void ToastFlight(GameObject& effect) {
    effect.Add<BezierMoveTween>();
    // Same size and colour as the slice in PaintToasting, so the toast that flies off looks like
    // the one that popped up.
    AddSprite(effect, "square", "Effect4", 0, {0.5f, 0.4f}, kGold);
}

void BrickBreak(GameObject& effect) {
    AddLook(effect, PaintBrickDust, kBrickSeconds);
}

void PopcornHit(GameObject& effect) {
    AddClips(effect,
             Numbered("popcorn_lv", 1, LevelCodes::MostHitPoints(GameDefine::BLOCK_POPCORN)),
             kPopcornSeconds);
    AddLook(effect, PaintPopcornPop, kPopcornSeconds);
}

void AcrylicHit(GameObject& effect) {
    AddClips(effect, Numbered("Acrylic", 1, 2), kAcrylicSeconds);
    AddLook(effect, PaintPanes, kAcrylicSeconds);
}

void IconCopy(GameObject& effect) {
    // The copy needs an object of its own, because SetIcon sets its local position.
    GameObject& copy = effect.CreateChild("Block");
    effect.Add<BlockIconChanger>().icon = &copy.Add<rt::SpriteRenderer>();
}

void Bubble(GameObject& effect) {
    AddClips(effect, {"BubbleDrop", "BubbleDropEnd"}, kBubbleSeconds);
    // AddClips gives all its clips one length, so the longer pop is added by hand, to the animator
    // and to the effector alike.
    effect.Get<rt::Animator>()->clips.push_back(
        {Effector::ClipName("BubblePop_A"), kBubblePopSeconds, "BubblePop_A"});
    effect.Get<Effector>()->triggerAndEndTimeDic["BubblePop_A"] = Effector::kWholeClip;
    IconCopy(effect);
    AddLook(effect, PaintBubble, kBubbleSeconds);
}

void RopeCut(GameObject& effect) {
    AddClips(effect,
             Numbered("Tick", 1, LevelCodes::MostHitPoints(GameDefine::BLOCK_ROPE_DEFAULT_CODE)),
             kTickSeconds);
    IconCopy(effect);
    AddLook(effect, PaintRopeCut, kTickSeconds);
}

void PuddingHit(GameObject& effect) {
    const int most = LevelCodes::MostHitPoints(GameDefine::BLOCK_PUDDING_DEFAULT_CODE);
    std::vector<std::string> triggers = Numbered("Pudding", 1, most);
    // With 3 hit points at most, the list holds "Pudding1" to "Pudding3" and "Pudding1_1" to
    // "Pudding3_1".
    Append(triggers, Numbered("Pudding", 1, most, "_1"));
    AddClips(effect, triggers, kPuddingSeconds);
    AddLook(effect, PaintPuddingWobble, kPuddingSeconds);
}

void CherryCollect(GameObject& effect) {
    AddClips(effect, {"PuddingCollect1"}, kCherryRiseSeconds);
    // The second clip has a length of its own. Its trigger must be spelled the same in all three
    // places here and by whoever plays it.
    effect.Get<rt::Animator>()->clips.push_back(
        {Effector::ClipName("PuddingCollet2"), kCherryFlightSeconds, "PuddingCollet2"});
    effect.Get<Effector>()->triggerAndEndTimeDic["PuddingCollet2"] = Effector::kWholeClip;
    AddLook(effect, PaintCherry, kCherryFlightSeconds);
}

void Bringdown(GameObject& effect) {
    // kSplashSeconds equals BlockFlamingo::kWaterSeconds, so the sinking bird has shrunk to
    // nothing just when the flight begins. The flight is a second copy of this same effect, which
    // is why a tween is added here.
    AddClips(effect, {"Bringdown", "BringdownCollect"}, kSplashSeconds);
    effect.Add<BezierMoveTween>();
    AddLook(effect, PaintBringdown, kSplashSeconds);
}

void IceBreak(GameObject& effect) {
    AddLook(effect, PaintIceShards, kIceSeconds);
}

// The sofa sets its own picture and size on the child "Picture".
void SofaFlight(GameObject& effect) {
    std::vector<std::string> resting;
    for (const char* type : {"SofaA_Y", "SofaB_G"}) {
        Append(resting, Numbered(type, 1, kMostSofaCells));
        // Two types, nine sizes, with and without "h", make 36 resting triggers. Each gets a
        // flying partner, such as "SofaA_Y3hcollect" for "SofaA_Y3h".
        Append(resting, Numbered(type, 1, kMostSofaCells, "h"));
    }
    std::vector<std::string> flying;
    for (const std::string& trigger : resting) flying.push_back(trigger + "collect");
    AddClips(effect, resting, kSofaRestSeconds);
    auto& animator = *effect.Get<rt::Animator>();
    auto& effector = *effect.Get<Effector>();
    for (const std::string& trigger : flying) {
        // Added by hand, as the flight lasts 1 second and the resting clips 0.55.
        animator.clips.push_back({Effector::ClipName(trigger), kSofaFlightSeconds, trigger});
        effector.triggerAndEndTimeDic[trigger] = Effector::kWholeClip;
    }
    effect.Add<VqSortingGroup>().SetSortingLayer("Tile");
    AddSprite(effect.CreateChild("Picture"), "tsf1", "Tile", 3);
}

constexpr EffectDB::Prefab kObstaclePrefabs[] = {
    {"FX_WoodB", WoodBreak},      {"FX_Dotori", CushionHit},  {"FX_ToasterA", Toasting},
    {"FX_ToasterB", ToastFlight}, {"FX_BrickA", BrickBreak},  {"FX_BrickB", BrickBreak},
    {"FX_Popcorn", PopcornHit},   {"FX_Acrylic", AcrylicHit}, {"FX_Bubble", Bubble},
    {"FX_Tick", RopeCut},         {"FX_Pudding", PuddingHit}, {"FX_PuddingCollect", CherryCollect},
    {"FX_Bringdown", Bringdown},  {"FX_IceTile", IceBreak},   {"FX_Sofa", SofaFlight},
};

}  // namespace

std::span<const EffectDB::Prefab> EffectDB::obstaclePrefabList() {
    // The table has static storage, so the span stays valid after the call.
    return kObstaclePrefabs;
}

}  // namespace lark
