#pragma once

#include <cstdint>

namespace rt {

// The game's one source of chance; see rt::Random().
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Uniform in [min, max); min when the range is empty.
    virtual int Range(int min, int max) = 0;
    // Uniform in [min, max].
    virtual float Range(float min, float max) = 0;
};

// SplitMix64. Unlike the standard distributions, it draws the same numbers with every library.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    int Range(int min, int max) override;
    float Range(float min, float max) override;

private:
    std::uint64_t Next();

    std::uint64_t state_;
};

// The running runtime's source.
RandomSource& Random();

}  // namespace rt
