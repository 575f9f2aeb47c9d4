#pragma once

#include <string>

#include "runtime/audio/Audio.h"
#include "runtime/ui/Button.h"

namespace lark {

// Plays a sound when the button on its object is clicked.
class UIClickSound final : public rt::Behaviour {
public:
    std::string ClickSoundName = "qz_sfx_ui_common_click";

    void PlayClickSound() { rt::Audio::Current().Play(ClickSoundName); }

private:
    void Start() override {
        if (auto* button = gameObject().Get<rt::Button>()) {
            button->onClick.Add({this, &UIClickSound::PlayClickSound});
        }
    }
};

}  // namespace lark
