#include "runtime/render/PostEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/core/GameObject.h"
#include "runtime/core/World.h"
#include "runtime/render/Painter.h"

namespace rt {
namespace {

constexpr float kRippleWaveLength = 24;  // Pixels.
constexpr float kRippleReach = 200;      // Pixels beyond which a ripple fades out.
constexpr float kWaveWidth = 0.05f;      // Share of the screen on either side of the ring.
constexpr float kWaveStrength = 0.03f;   // Share of the screen.

// How far, in pixels, the pixel at `distance` from the centre is pushed outward.
float RippleShift(float distance, float amount) {
    const float fade = std::max(0.0f, 1 - distance / kRippleReach);
    return amount * fade * std::sin(distance / kRippleWaveLength * 6.2832f) * 0.1f;
}

float WaveShift(float distance, float radius) {
    const float offset = distance - radius;
    if (radius < 0 || std::abs(offset) > kWaveWidth) return 0;
    return kWaveStrength * std::cos(offset / kWaveWidth * 1.5708f);
}

}  // namespace

float Material::GetFloat(std::string_view name) const {
    const auto found = floats.find(name);
    return found == floats.end() ? 0 : found->second;
}

void Distort(std::span<std::uint32_t> pixels, int width, int height, const Material& material) {
    const bool ripple = material.shader == "ripple";
    if ((!ripple && material.shader != "wave") || width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return;
    }
    // A ripple works in pixels, a wave in shares of the screen.
    const float scaleX = ripple ? 1 : static_cast<float>(width);
    const float scaleY = ripple ? 1 : static_cast<float>(height);
    const float centreX = material.GetFloat("_CenterX") * scaleX;
    const float centreY = material.GetFloat("_CenterY") * scaleY;
    const float amount = material.GetFloat("_Amount");
    const float radius = material.GetFloat("_Radius");
    if (ripple && std::abs(amount) < 0.01f) return;

    const std::vector<std::uint32_t> source(pixels.begin(), pixels.end());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = (static_cast<float>(x) - centreX) / scaleX;
            const float dy = (static_cast<float>(y) - centreY) / scaleY;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance <= 0) continue;
            const float shift =
                ripple ? RippleShift(distance, amount) : WaveShift(distance, radius);
            if (shift == 0) continue;
            // Read from nearer the centre, so that the picture moves outward.
            const int fromX = std::clamp(
                static_cast<int>(std::lround(x - dx / distance * shift * scaleX)), 0, width - 1);
            const int fromY = std::clamp(
                static_cast<int>(std::lround(y - dy / distance * shift * scaleY)), 0, height - 1);
            pixels[static_cast<std::size_t>(y) * width + x] =
                source[static_cast<std::size_t>(fromY) * width + fromX];
        }
    }
}

void ApplyPostEffects(Painter& painter) {
    for (const PostEffect* effect : World::Current().FindAll<PostEffect>()) {
        if (effect->enabled() && effect->gameObject().activeInHierarchy()) {
            painter.ApplyMaterial(effect->material());
        }
    }
}

}  // namespace rt
