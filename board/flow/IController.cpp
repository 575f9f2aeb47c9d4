/*
 * Looks a step's name up by its enum value, so the table must keep the order of LOGIC_SEQUENCE;
 * at() throws beyond it.
 */
#include "board/flow/IController.h"

#include <array>

namespace lark {

std::string_view NameOf(LOGIC_SEQUENCE step) {
    static constexpr std::array kNames{"MATCHING",           "SPECIAL_BLOCK", "SPECIAL_BLOCK_MAKE",
                                       "MIX_BLOCK_MAKE",     "DROP",          "SHUFFLE",
                                       "LEVEL_RESULT_CHECK", "TURNCOMPLETE"};
    return kNames.at(static_cast<std::size_t>(step));
}

}  // namespace lark
