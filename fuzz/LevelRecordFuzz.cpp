// Level records as the server, the level store and the replays hold them. The check either refuses
// a record or gives a whole layout; it never throws, and a record reads the same after a trip
// through the writer. The first level of an input that the check lets through also goes to the real
// level scene, which must either refuse it whole or build it and give the player the turn (or end
// the level), without an error. Then a few swaps are played, chosen by the input, with the board's
// invariants watched at every step and every turn ending on a sound board.
#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

#include "data/level/LevelData.h"
#include "data/level/LevelLayout.h"
#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"
#include "tests/support/LevelPlayer.h"

namespace lark::fuzz {
namespace {

// Reads a level list ("levelDataList", as in the store and the server's replies) and a single
// level ("level", as in a replay), so that both kinds of file make seeds.
struct Levels {
    std::vector<LevelData> levelDataList;
    std::optional<LevelData> level;

    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, levelDataList, level); }
};

void CheckWhole(const LevelLayout& layout, const LevelData& level) {
    using Content = LevelLayout::Content;
    std::int64_t total = 0;
    for (const auto& rates : layout.dropRates) {
        for (const auto& [code, weight] : rates) {
            Require(!code.empty() && weight >= 0, "a drop rate has a code and a weight", code);
            total += weight;
        }
    }
    Require(total <= INT_MAX, "the drop weights add up within an int");
    for (const LevelLayout::Cell& spawner : layout.spawners) {
        Require(spawner.col >= 0 && spawner.col < GameDefine::MAX_COL && spawner.row >= 0 &&
                    spawner.row < GameDefine::MAX_ROW,
                "a spawner stands on the board");
        const bool fed =
            spawner.col < std::ssize(layout.dropRates) &&
            (!layout.dropRates[spawner.col].empty() || layout.fixedDrops.contains(spawner.col) ||
             layout.SlotAt(spawner).content == Content::Hole);
        Require(fed, "every spawner has something to drop", level.general_generator);
    }
    for (const auto& column : layout.slots) {
        for (const LevelLayout::Slot& slot : column) {
            const bool coded = slot.content == Content::Fixed ||
                               slot.content == Content::RandomSpecial ||
                               slot.content == Content::RandomGeneral;
            Require(coded == !slot.code.empty(), "a slot has a code exactly when it holds one");
        }
    }
    for (const auto& goal : layout.goals) {
        Require(!goal.code.empty() && goal.count >= 0, "a goal has a code and a count");
        Require(std::ranges::count(layout.goals, goal.code, &LevelLayout::Goal::code) == 1,
                "each goal is listed once", goal.code);
    }
}

constexpr int kMostSwaps = 3;

void Play(FuzzGame& game, const LevelData& level, std::string_view input) {
    game.Restart();
    game.ForgetLines();
    std::string fault;
    try {
        test::LevelPlayer player(level);
        player.Begin();
        if (!player.IsPlayersTurn() && !player.IsOver()) fault = "the player never got the turn";
        // Up to three turns, so that a run stays short; mostly moves, now and then a swap that may
        // match nothing or be refused.
        rt::SeededRandom choice(std::hash<std::string_view>{}(input));
        const int swaps = choice.Range(0, kMostSwaps + 1);
        for (int turn = 0; turn < swaps && fault.empty() && player.IsPlayersTurn(); ++turn) {
            const bool anySwap = choice.Range(0, 4) == 0 || test::LevelPlayer::Moves().empty();
            const test::Swap swap = anySwap ? test::LevelPlayer::RandomSwap(choice)
                                            : test::LevelPlayer::RandomMove(choice);
            player.Play(swap, test::LevelPlayer::RandomGesture(choice));
        }
    } catch (const std::exception& error) {
        fault = error.what();
    }
    RequirePlayedOrRefusedWhole(game, std::move(fault),
                                "a level is built and played, or refused whole");
}

// True when the level was let through.
bool Check(const LevelData& level) {
    const auto layout = LevelLayout::Parse(level);
    if (layout) CheckWhole(*layout, level);

    const std::string written = platform::json::Write(level);
    const auto again = platform::json::Read<LevelData>(written);
    Require(static_cast<bool>(again), "a written level reads back", written);
    Require(platform::json::Write(*again) == written, "a level writes the same twice", written);
    const auto relaid = LevelLayout::Parse(*again);
    Require(static_cast<bool>(relaid) == static_cast<bool>(layout),
            "the check says the same of the level read back", written);

    // A kind that this build cannot make only ever takes a level away.
    const auto withoutRockets = LevelLayout::Parse(
        level, BlockTables::Shipped(),
        [](const BlockSpec& kind) { return kind.templateName != "BlockRocket"; });
    Require(!withoutRockets || layout, "refusing a kind never lets a level through", written);
    return static_cast<bool>(layout);
}

}  // namespace
}  // namespace lark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lark::fuzz;
    static FuzzGame& game = *new FuzzGame;  // The shipped block tables, for every input.
    const auto levels = platform::json::Read<Levels>(Text(data, size));
    if (!levels) return 0;
    std::vector<lark::LevelData> all = levels->levelDataList;
    if (levels->level) all.push_back(*levels->level);
    const lark::LevelData* playable = nullptr;
    for (const lark::LevelData& level : all) {
        if (Check(level) && !playable) playable = &level;
    }
    if (playable) Play(game, *playable, Text(data, size));
    return 0;
}
