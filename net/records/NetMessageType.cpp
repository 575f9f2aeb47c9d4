/*
 * Turns a message type into readable text through a switch with one case for each member.
 */
#include "net/records/NetMessageType.h"

namespace lark {

std::string NameOf(Enum_NetMessageType type) {
// The case label and the text come from the same word, so they cannot drift apart.
#define NAME(member)                  \
    case Enum_NetMessageType::member: \
        return #member
    switch (type) {
        NAME(ping);
        NAME(check_version);
        NAME(auth_device);
        NAME(login);
        NAME(check_level_version);
        NAME(send_data);
        NAME(test_message);
        NAME(game_play_start);
        NAME(game_play_end);
        NAME(tutorial_state_update);
        NAME(episode_progress_info);
        NAME(switch_episode);
        NAME(select_episode_slot);
        NAME(episode_clear);
        NAME(episode_startend);
        NAME(ingame_item_purchase);
        NAME(ingame_item_use);
        NAME(ad_reward);
        NAME(purchase_jewel);
        NAME(purchase_package);
        NAME(use_jewel);
        NAME(level_load);
        NAME(load_new_levels);
        NAME(load_piggy_bank);
        NAME(ad_view);
        NAME(episode_special_progress_info);
        NAME(level_stat);
    }
#undef NAME
    // The switch has no default, so a value without a case ends up here: 200 gives "200".
    return std::to_string(static_cast<int>(type));
}

}  // namespace lark
