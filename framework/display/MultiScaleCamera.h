#pragma once

#include "runtime/core/Behaviour.h"

namespace lark {

// When it starts, fits the main camera's view to the size the scene was laid out for.
class MultiScaleCamera : public rt::Behaviour {
public:
    enum class ScalePolicy { SHOW_ALL, EXACT_FIT, FIXED_WIDTH, FIXED_HEIGHT, NO_BORDER, STRETCH };

    float desiredWidth = 1080;
    float desiredHeight = 1920;
    float pixelsToUnits = 100;
    ScalePolicy scalePolicy = ScalePolicy::SHOW_ALL;

protected:
    void Start() override;

    bool IsScreenNarrower() const;

private:
    float DesiredAspect() const { return desiredWidth / desiredHeight; }
};

// Never crops the sides: on a narrower screen it keeps the width instead.
class MultiScaleCameraWesterrow final : public MultiScaleCamera {
    void Start() override;
};

}  // namespace lark
