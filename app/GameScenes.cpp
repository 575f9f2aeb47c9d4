#include "app/GameScenes.h"

#include <utility>

#include "data/DefineValues.h"
#include "lobby/start/GameStart.h"

namespace lark {

void StartGame(std::optional<int> level, std::function<void()> onLevelNotStored) {
    // Every request carries it, the first one too.
    DefineValues::Version = DefineValues::VersionNumber(LARKSPIRE_VERSION);
    LaunchGame(level, std::move(onLevelNotStored));
}

}  // namespace lark
