#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace lark::test {

// The headless clock is virtual but the network is real, so a frame count cannot bound a wait for
// it. Runs `step` until the condition holds; gives up after far more time than a busy machine
// needs.
[[nodiscard]] inline bool PumpUntil(const std::function<void()>& step,
                                    const std::function<bool()>& condition) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(60);
    while (!condition()) {
        if (steady_clock::now() > deadline) return false;
        step();
        std::this_thread::sleep_for(microseconds(200));
    }
    return true;
}

}  // namespace lark::test
