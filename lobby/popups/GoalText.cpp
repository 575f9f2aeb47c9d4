/*
 * Turns a level's goal text into icon codes with counts and lays them out in a popup's row of
 * slots. ParseGoalData splits the text twice, by item and by part, maps each code to its shared
 * icon and merges repeats; ShowGoalIcons then fills and centres the slots.
 */
#include "lobby/popups/GoalText.h"

#include <algorithm>

#include "runtime/core/Log.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace lark {
namespace {

// Gives one part more than there are separators, so empty text gives one empty part. The parts are
// views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // At the last part end is npos, and substr cuts the oversized length down to what is left.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::string IconCode(std::string_view code) {
    const auto startsWith = [code](std::string_view head, std::size_t atLeast) {
        return code.size() >= atLeast && code.starts_with(head);
    };
    if (startsWith("opu", 3)) return "opu1";
    // Must come before the "ot" test, which would also match these codes.
    if (startsWith("oto", 3)) return "otob";
    if (startsWith("ot", 3)) return "ot";
    if (startsWith("oro", 3)) return "oro1";
    if (startsWith("tsf", 4)) {
        // The fourth character picks the sofa: "tsf1" gives "tsf1g", while "tsf2" and "tsf3" both
        // give "tsf2g".
        std::string sofa(code.substr(0, 4));
        if (sofa == "tsf3") sofa = "tsf2";
        return sofa + "g";
    }
    return std::string(code);
}

}  // namespace

std::vector<GoalIcon> ParseGoalData(std::string_view goalData) {
    std::vector<GoalIcon> goals;
    for (const std::string_view item : Split(goalData, '/')) {
        if (item.empty()) break;
        const std::vector<std::string_view> parts = Split(item, '_');
        if (parts.size() < 2) continue;
        std::string code(parts[0]);
        std::string_view count = parts[1];
        if (parts.size() > 2) {
            code.append("_").append(parts[1]);
            count = parts[2];
        }
        // Mapped before the search below, so variants merge: "opu1_5/opu2_3" ends as one "opu1"
        // with count "3".
        code = IconCode(code);
        rt::Log("block:{0}, count:{1}", code, count);
        const auto earlier = std::ranges::find(goals, code, &GoalIcon::code);
        if (earlier != goals.end()) {
            earlier->count = count;
        } else {
            goals.push_back({std::move(code), std::string(count)});
        }
    }
    return goals;
}

void ShowGoalIcons(const std::vector<rt::Ref<rt::GameObject>>& slots,
                   const std::vector<GoalIcon>& goals) {
    const std::size_t shown = std::min({slots.size(), goals.size(), std::size_t{kGoalSlotCount}});
    for (std::size_t k = 0; k < shown; ++k) {
        rt::GameObject* slot = slots[k].get();
        if (!slot) continue;
        slot->SetActive(true);
        // Three goals stand at -190, 0 and 190, two at -95 and 95. An unset slot still takes up
        // its place in the row.
        slot->localPosition.x =
            (static_cast<float>(k) - static_cast<float>(shown - 1) / 2) * kGoalSlotPitch;
        for (rt::Image* image : slot->GetAllInChildren<rt::Image>()) {
            if (&image->gameObject() != slot) image->sprite = {"blockAtlas", goals[k].code};
        }
        if (auto* text = slot->GetInChildren<rt::Text>()) text->text = goals[k].count;
    }
}

}  // namespace lark
