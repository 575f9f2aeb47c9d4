#include "app/GameScenes.h"

#include "data/DefineValues.h"
#include "lobby/start/GameStart.h"

namespace lark {

void StartGame(std::optional<int> level) {
    // Every request carries it, the first one too.
    DefineValues::Version = DefineValues::VersionNumber(LARKSPIRE_VERSION);
    LaunchGame(level);
}

}  // namespace lark
