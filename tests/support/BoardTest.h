#pragma once

#include <optional>
#include <string_view>

#include "runtime/core/Error.h"
#include "tests/support/BoardBench.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {

// A RuntimeTest with a BoardBench. A broken board invariant is an error line, so it fails the test.
class BoardTest : public RuntimeTest {
protected:
    // Building again starts a new runtime.
    void Build(const LevelData& level, const BenchOptions& options = {}) {
        if (bench_) Restart();
        bench_.emplace(level, options);
    }
    void Build(std::string_view picture, const BenchOptions& options = {}) {
        Build(LevelFromPicture(picture), options);
    }

    static TileSlot& Slot(int col, int row) { return BoardBench::Slot(col, row); }
    static Block& BlockAt(int col, int row) { return BoardBench::BlockAt(col, row); }
    // A hit of the slot's content by `attacker`, as a special's blast or ray deals it.
    static void HitBy(TileSlot& slot, const Attacker& attacker) { slot.OnDamageBy(&attacker); }

    static void StartDrop() { BoardBench::StartDrop(); }
    static void Step(int count = 1) { BoardBench::Step(count); }
    static int StepUntil(const std::function<bool()>& condition) {
        return BoardBench::StepUntil(condition);
    }
    int Settle() { return bench_.value().Settle(); }

private:
    std::optional<BoardBench> bench_;
};

}  // namespace lark::test
