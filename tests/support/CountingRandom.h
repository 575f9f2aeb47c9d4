#pragma once

#include <memory>

#include "runtime/core/Runtime.h"

namespace lark::test {

// Draws the numbers of a range in turn, so that a full round of draws shows each outcome's exact
// share. Floats are always the lowest.
class CountingRandom final : public rt::RandomSource {
public:
    static void Install(int first = 0) {
        rt::Runtime::Current().SetRandom(std::make_unique<CountingRandom>(first));
    }

    explicit CountingRandom(int first) : next_(first) {}

    int Range(int min, int max) override { return max > min ? min + next_++ % (max - min) : min; }
    float Range(float min, float) override { return min; }

private:
    int next_;
};

}  // namespace lark::test
