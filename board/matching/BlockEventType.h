#pragma once

namespace lark {

struct BLOCK_EVENT_TYPE {
    // Sent by a slot whose content has settled and may now form a match.
    static constexpr char COMBO_CHECK_ON_DROP_ARRIVE[] = "combo_check_on_drop_arrive";
};

}  // namespace lark
