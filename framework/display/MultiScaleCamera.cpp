/*
 * Fits the main camera's orthographic size, and for two policies its aspect, to the desired size,
 * once at start. SHOW_ALL leaves the camera as it is.
 */
#include "framework/display/MultiScaleCamera.h"

#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"

namespace lark {

using enum MultiScaleCamera::ScalePolicy;

void MultiScaleCamera::Start() {
    if (scalePolicy == SHOW_ALL) return;
    rt::Camera& camera = rt::Camera::Main();
    if (scalePolicy == EXACT_FIT || scalePolicy == STRETCH) camera.SetAspect(DesiredAspect());

    const bool fillsScreen = scalePolicy == EXACT_FIT || scalePolicy == NO_BORDER;
    const bool keepsWidth = scalePolicy == FIXED_WIDTH || (fillsScreen && !IsScreenNarrower());
    camera.orthographicSize = desiredHeight * 0.5f / pixelsToUnits;
    // With the defaults the size is 1920 * 0.5 / 100 = 9.6; at a screen aspect of 0.45 it becomes
    // 9.6 * 0.5625 / 0.45 = 12.
    if (keepsWidth) camera.orthographicSize *= DesiredAspect() / rt::Screen::Current().aspect();
}

bool MultiScaleCamera::IsScreenNarrower() const {
    return rt::Screen::Current().aspect() < DesiredAspect();
}

void MultiScaleCameraWesterrow::Start() {
    // Must come first, as the base Start reads the policy.
    if (scalePolicy != SHOW_ALL && IsScreenNarrower()) scalePolicy = FIXED_WIDTH;
    MultiScaleCamera::Start();
}

}  // namespace lark
