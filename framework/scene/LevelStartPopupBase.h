#pragma once

#include "framework/popup/DefaultPopup.h"

namespace lark {

// The door into a level, as the scenes below the lobby see it. The lobby registers the template
// kLevelStartPopupTemplate once for the whole run, so a level scene may show it too:
//
//   library.LevelStartPopup = kLevelStartPopupTemplate;
//   auto* popup = PopupManager::Instance()->ShowPopup<LevelStartPopupBase>(
//       &PopupLibrary::LevelStartPopup);
//
// Unless it is bound first, it offers the player's current level. Its Play hands the level over
// and switches to the level scene; inside the level scene, where that switch is ignored, the
// closed action reads IsLevelStart and loads the level scene anew.
class LevelStartPopupBase : public DefaultPopup {
public:
    bool IsLevelStart = false;
};

inline constexpr const char* kLevelStartPopupTemplate = "LevelStartPopup";

}  // namespace lark
