/*
 * Flies collected pieces to the goal panel and holds the level's result back until they land. The
 * list in Flights() decides which piece may land: Register adds it, Land takes it off before
 * releasing the result checker, and StopAll empties the list so that a late Land does nothing. A
 * piece has to be registered before its flight arrives, and the caller lands it from onArrive.
 */
#include "board/pieces/GoalFlight.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/model/IngameDataStorage.h"
#include "board/pieces/Block.h"
#include "board/result/LevelResultChecker.h"
#include "data/DefineValues.h"
#include "data/GameDefine.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Static.h"
#include "runtime/tween/Tween.h"

namespace lark::goal_flight {
namespace {

constexpr float kSecondsPerUnit = 0.1f;
// The two shares add up to 1, so the scaling lasts as long as the path: a flight of 0.5 s grows
// for 0.35 s and shrinks for 0.15 s.
constexpr float kGrowShare = 0.7f;
constexpr float kShrinkShare = 0.3f;

// The pieces registered and not landed yet.
std::vector<rt::Ref<rt::GameObject>>& Flights() {
    static auto& flights = rt::Static<std::vector<rt::Ref<rt::GameObject>>>();
    return flights;
}

rt::Tween SwellAndShrink(rt::GameObject& piece, float seconds) {
    const auto scaleTo = [&piece](float size, float duration) {
        return rt::tween::Scale(piece, {size, size, 1}, duration);
    };
    // The scale is captured before the first step changes it, so a completed sequence puts back
    // the size the piece started with.
    return rt::Sequence(&piece)
        .Append(scaleTo(GameDefine::COLLECTING_MAX_SCALE, kGrowShare * seconds))
        .Append(scaleTo(Block::getGoalMoveScale(), kShrinkShare * seconds))
        .OnComplete([&piece, scale = piece.localScale] { piece.localScale = scale; });
}

}  // namespace

const rt::GameObject* FindGoalIcon(std::string_view code) {
    const auto& icons = GoalIcons();
    const auto found = icons.find(code);
    if (found != icons.end() && found->second) return found->second.get();
    rt::LogError("The goal panel has no icon for {0}", code);
    return nullptr;
}

void Register(rt::GameObject& piece) {
    LevelResultChecker::Instance()->AddCollectingEffect(&piece);
    auto& flights = Flights();
    // References whose object is gone would otherwise pile up, as no Land can match them.
    std::erase_if(flights, [](const rt::Ref<rt::GameObject>& flight) { return !flight; });
    const auto same = [&piece](const rt::Ref<rt::GameObject>& flight) {
        return flight.get() == &piece;
    };
    if (std::ranges::none_of(flights, same)) flights.emplace_back(&piece);
}

bool Land(rt::GameObject& piece, std::string_view goalCode) {
    const auto same = [&piece](const rt::Ref<rt::GameObject>& flight) {
        return flight.get() == &piece;
    };
    // Nothing erased means the flight was stopped or has landed already, so one registration
    // counts for the panel once at most.
    if (std::erase_if(Flights(), same) == 0) return false;
    LevelResultChecker::Instance()->RemoveCollectingEffect(&piece);
    IngameDataStorage::UpdateGoalDisplay(goalCode);
    rt::Audio::Current().Play(DefineValues::SFX_UI_GET_GOAL);
    return true;
}

void StopAll() {
    // The list is emptied before the first tween is killed, so any Land called from here on
    // returns false.
    for (const rt::Ref<rt::GameObject>& flight : std::exchange(Flights(), {})) {
        if (rt::GameObject* piece = flight.get()) rt::tween::Kill(*piece);
    }
}

void FlyWithDip(rt::GameObject& piece, rt::Vec3 iconPosition, float seconds,
                std::function<void()> onArrive) {
    const rt::Vec3 dip = piece.position() + rt::Vec3{0, rt::Random().Range(-1.0f, -0.5f), 0};
    // Measured from the dip, 0.5 to 1 unit below the start, and without depth: 8 units take 0.8 s.
    if (seconds <= 0) seconds = kSecondsPerUnit * rt::Distance(dip.xy(), iconPosition.xy());

    const rt::Tween path =
        rt::tween::Path(piece, {dip, iconPosition}, seconds).SetEase(rt::Ease::Linear);
    const rt::Tween scaling = SwellAndShrink(piece, seconds);
    path.OnComplete([scaling, onArrive = std::move(onArrive)] {
        scaling.Kill();  // It may have a frame to go, and the piece is about to be reused.
        onArrive();
    });
}

}  // namespace lark::goal_flight
