/*
 * Gives the kinds of request their numbers, which a Route names and NetMessage carries.
 */
#pragma once

#include <string>

namespace lark {

// Does not identify the record class: three level counters share level_stat, and Net_ADView uses
// ad_reward. A new member also needs a line in NameOf, or only its number is shown.
enum class Enum_NetMessageType {
    ping = 99,
    check_version = 100,
    auth_device = 101,
    login = 102,
    check_level_version = 103,
    send_data = 104,
    test_message = 105,
    game_play_start = 106,
    game_play_end = 107,
    tutorial_state_update = 108,
    episode_progress_info = 300,
    switch_episode = 301,
    select_episode_slot = 302,
    episode_clear = 303,
    episode_startend = 304,
    ingame_item_purchase = 305,
    ingame_item_use = 306,
    ad_reward = 307,
    purchase_jewel = 500,
    purchase_package = 501,
    use_jewel = 502,
    level_load = 503,
    load_new_levels = 504,
    load_piggy_bank = 505,
    ad_view = 506,
    episode_special_progress_info = 507,
    level_stat = 508,
};

// The member's name, or the number when no member has it.
std::string NameOf(Enum_NetMessageType type);

}  // namespace lark
