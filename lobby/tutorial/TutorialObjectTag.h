#pragma once

#include "data/player/UserInfoContainer.h"
#include "runtime/core/Behaviour.h"

namespace lark {

// What a tagged object is to its tutorial.
enum class TutorialTarget {
    None,
    Slot,           // The slot the first step lights up.
    SelectConfirm,  // The select window's confirm button, which the third step's finger shows.
    StartButton,    // The lobby's start button, lit up by the last step, which its tap ends.
};

// Marks an object of a screen for a tutorial. Screens tag their objects; the tutorial finds them
// when a step begins.
class TutorialObjectTag final : public rt::Behaviour {
public:
    Enum_TutorialCode targetTutorialCode = Enum_TutorialCode::None;
    TutorialTarget target = TutorialTarget::None;

    // The active objects so tagged, in the order they were made.
    static std::vector<rt::GameObject*> FindTargets(Enum_TutorialCode code, TutorialTarget target);
};

}  // namespace lark
