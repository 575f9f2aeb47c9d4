#pragma once

#include "runtime/core/GameObject.h"
#include "runtime/ui/Image.h"

namespace lark {

// Lets the pointer through the see-through pixels of the image on its object.
class ImageRayIgnoreAlpha final : public rt::Behaviour {
public:
    float threshold = 0.5f;

private:
    void Start() override {
        if (auto* image = gameObject().Get<rt::Image>()) image->alphaHitThreshold = threshold;
    }
};

}  // namespace lark
