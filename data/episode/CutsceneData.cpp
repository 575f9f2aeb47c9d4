/*
 * Maps a speaker's number to its member name and from there to its sprite name.
 */
#include "data/episode/CutsceneData.h"

#include <array>

namespace lark {

std::string_view CharacterMemberName(EnumCharacter type) {
    // The position is the enum's number, so both must change together. No ep3_client exists, which
    // is why ep4_client stands at 8.
    static constexpr std::array<std::string_view, 11> kNames = {
        "f_default", "f_smile",    "f_surprise", "m_default",  "m_smile",   "m_surprise",
        "ep1_client", "ep2_client", "ep4_client", "ep5_client", "ep6_client"};
    const auto number = static_cast<int>(type);
    return number >= 0 && number < static_cast<int>(kNames.size()) ? kNames[number]
                                                                   : std::string_view();
}

std::string CharacterSpriteName(EnumCharacter type) {
    const std::string_view member = CharacterMemberName(type);
    // Without the test an unknown number would give the bare prefix "character_".
    return member.empty() ? std::string() : "character_" + std::string(member);
}

}  // namespace lark
