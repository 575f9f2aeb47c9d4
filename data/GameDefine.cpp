#include "data/GameDefine.h"

namespace lark {

std::string GameDefine::GetGameModeString(int mode) {
    switch (mode) {
        case COLLECT_MODE:
            return "COLLECT_MODE";
        case BRING_DOWN_MODE:
            return "BRING_DOWN_MODE";
        case TILE_MODE:
            return "COLLECTTILE_MODE_MODE";  // Recorded events are filed under this spelling.
        case SPLASH_MODE:
            return "SPLASH_MODE";
        default:
            return "";
    }
}

}  // namespace lark
