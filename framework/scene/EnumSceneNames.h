/*
 * Lists the scenes and gives each one's name as the string used to load it. The array is indexed
 * by the enumerator's value, so both lists must keep the same order and length.
 */
#pragma once

#include <array>
#include <cstddef>

namespace lark {

// Two generations of scenes. A member's name is its scene's name.
enum class EnumSceneNames {
    _0_Init,
    _1_Login,
    _2_Lobby,
    Ingame_LandScape,
    _3_GamePlay,
    _2_Lobby_AutoTest,
    Init,
    Login,
    Lobby,
    Ingame,
};

constexpr const char* NameOf(EnumSceneNames scene) {
    constexpr std::array kNames{"_0_Init",     "_1_Login",
                                "_2_Lobby",    "Ingame_LandScape",
                                "_3_GamePlay", "_2_Lobby_AutoTest",
                                "Init",        "Login",
                                "Lobby",       "Ingame"};
    return kNames.at(static_cast<std::size_t>(scene));
}

}  // namespace lark
