#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace lark {

// The speaker's picture: the sprite "character_" followed by the member's name.
enum class EnumCharacter : int {
    f_default = 0,
    f_smile = 1,
    f_surprise = 2,
    m_default = 3,
    m_smile = 4,
    m_surprise = 5,
    ep1_client = 6,
    ep2_client = 7,
    ep4_client = 8,
    ep5_client = 9,
    ep6_client = 10,
};

// "m_smile"; empty for a number that names no member.
std::string_view CharacterMemberName(EnumCharacter type);
// "character_m_smile"; empty for a number that names no member.
std::string CharacterSpriteName(EnumCharacter type);

// One line of a cut-scene.
struct CutsceneScript {
    static constexpr int kRight = 2;  // Any other side is the left.

    std::string textKey;        // Of the episode's texts.
    std::string characterName;  // Shown as it stands.
    EnumCharacter type = EnumCharacter::f_default;
    std::uint8_t pos = 0;

    bool IsOnTheRight() const { return pos == kRight; }

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, textKey, characterName, type, pos);
    }
};

// A cut-scene as an episode package holds it: its lines in playing order.
struct CutsceneDataContainer {
    int cutsceneID = 0;
    std::vector<CutsceneScript> cutsceneScripts;
    bool isAbleToSkip = false;

    bool HasLines() const { return !cutsceneScripts.empty(); }

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, cutsceneID, cutsceneScripts, isAbleToSkip);
    }
};

}  // namespace lark
