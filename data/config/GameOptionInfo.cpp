/*
 * Turns the server's numbered options into the shared switches and numbers of GameOptionInfo.
 * Options are applied in list order, so the later of two with one id wins, and a setting the list
 * does not mention keeps its earlier value.
 */
#include "data/config/GameOptionInfo.h"

#include "data/Decimal.h"
#include "runtime/core/Log.h"

namespace lark {
namespace {

template <class T>
void Assign(T& field, const OptionInfo& option) {
    if (const std::optional<int> value = ParseDecimal(option.option_value)) {
        // For a switch the cast makes 0 off and any other number on, so "2" turns it on as "1"
        // does.
        field = static_cast<T>(*value);
    } else {
        rt::LogError("Game option {0} is not a number: {1}", option.oid, option.option_value);
    }
}

}  // namespace

void GameOptionInfo::InitGameOption(const std::vector<OptionInfo>& options) {
    for (const OptionInfo& option : options) DispatchOption(option);
}

void GameOptionInfo::DispatchOption(const OptionInfo& option) {
    switch (option.oid) {
        case 1:
            return Assign(MaxLevel, option);
        case 4:
            return Assign(FinalEpisodeCode, option);
        case 5:
            return Assign(GameLevelVersion, option);
        case 6:
            return Assign(Ad_interstitial_on, option);
        case 7:
            return Assign(Piggy_on, option);
        case 8:
            return Assign(Piggy_start_level, option);
        case 9:
            return Assign(Black_Friday_ON, option);
        case 10:
            return Assign(Black_Friday_Start_Level, option);
        default:
            return;
    }
}

}  // namespace lark
