#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "runtime/core/Behaviour.h"

namespace rt {

class Painter;

// A full-screen material: the name of its distortion and the named numbers it reads.
struct Material {
    std::string shader;  // "ripple" or "wave"; any other leaves the image as it is.
    std::map<std::string, float, std::less<>> floats;

    void SetFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
    // 0 for a number never set.
    float GetFloat(std::string_view name) const;
};

// A behaviour on a camera that runs the drawn image through its material before it is shown.
class PostEffect : public Behaviour {
public:
    virtual const Material& material() const = 0;
};

// Moves the pixels of a row-major image as the material says. A ripple pushes them out from
// ("_CenterX", "_CenterY"), in pixels, by up to "_Amount" pixels; a wave bends them around a ring
// of "_Radius" about a centre, all three in shares of the screen.
void Distort(std::span<std::uint32_t> pixels, int width, int height, const Material& material);

// Hands the drawn frame to the painter once for each enabled post effect.
void ApplyPostEffects(Painter& painter);

}  // namespace rt
