#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "board/flow/GameManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "data/level/LevelData.h"
#include "tests/support/BoardPicture.h"

namespace lark::test {

struct BenchOptions {
    // Adds further controllers to the scene, with BoardBench::AddController, ahead of its wake-up.
    // A turn ends on the bench at SHUFFLE or TURNCOMPLETE when no controller runs that step.
    std::function<void(GameManager&)> addControllers;
    // Checks the board after every step; see devtools::BoardWatcher. Benchmarks switch it off.
    bool watch = true;
};

// A level's board in play position, with the real set-up, factories, pools, drop step and score,
// and an icon for each goal. It has no popups, no input and no player data, and blocks that land
// make no matches unless the options add the controllers for that.
//
// It needs a running rt::Runtime and nothing of the test framework. One bench per runtime.
class BoardBench {
public:
    static constexpr int kMaxSteps = 5000;

    explicit BoardBench(const LevelData& level, const BenchOptions& options = {});
    explicit BoardBench(std::string_view picture, const BenchOptions& options = {})
        : BoardBench(LevelFromPicture(picture), options) {}

    template <class T>
    static T& AddController(GameManager& manager) {
        rt::GameObject& object = rt::GameObject::Create(rt::TypeName(typeid(T)));
        manager.refControllers.push_back(&object);
        return object.Add<T>();
    }

    // Both throw when there is none.
    static TileSlot& Slot(int col, int row);
    static Block& BlockAt(int col, int row);

    // Opens the DROP step. Nothing falls until then.
    static void StartDrop();
    static bool IsDropping();

    // Runs exactly that many fixed steps, each in a frame of its own.
    static void Step(int count = 1);
    // How many steps it took until the condition held. Throws when it still does not after
    // kMaxSteps.
    static int StepUntil(const std::function<bool()>& condition);
    // Opens the DROP step and steps until it ends. With the watch on, a board that is not at rest
    // then is an error line.
    int Settle() const;

private:
    bool watch_;
};

}  // namespace lark::test
