#pragma once

#include <functional>

#include "data/episode/CutsceneData.h"
#include "runtime/core/Static.h"

namespace lark {

// What the episode screen asks of the cut-scene window, the episode picker and the lobby tutorial.
// Each may be replaced (a new runtime puts the defaults back): a cut-scene ends at once, the
// picker opens nothing, no tutorial runs.
struct EpisodeSeams {
    using Cutscene = std::function<void(const CutsceneDataContainer&, std::function<void()> onEnd)>;

    // Plays a cut-scene that has lines, then runs `onEnd` once.
    static inline Cutscene& PlayCutscene = rt::Static<Cutscene>(
        [](const CutsceneDataContainer&, const std::function<void()>& onEnd) { onEnd(); });
    static inline std::function<void()>& OpenEpisodeSelect =
        rt::Static<std::function<void()>>([] {});
    // Closes the picker when it is open: an episode has loaded, or failed to.
    static inline std::function<void()>& CloseEpisodeSelect =
        rt::Static<std::function<void()>>([] {});
    // Starts the first-slot tutorial on the episode screen.
    static inline std::function<void()>& StartLobbyTutorial =
        rt::Static<std::function<void()>>([] {});
    static inline std::function<bool()>& IsTutorialInProgress =
        rt::Static<std::function<bool()>>([] { return false; });
    // Moves the tutorial of that code (an Enum_TutorialCode) on by a step.
    static inline std::function<void(int)>& MoveNextStep =
        rt::Static<std::function<void(int)>>([](int) {});
};

}  // namespace lark
