/*
 * Looks counts up by linear search, which keeps the goals in order of insertion.
 */
#include "board/model/GoalCounts.h"

#include <algorithm>

#include "runtime/core/Error.h"

namespace lark {

int& GoalCounts::operator[](std::string_view code) {
    const std::size_t index = IndexOf(code);
    // Appending may move the entries, so a reference returned earlier must not be kept.
    if (index == size()) entries_.emplace_back(code, 0);
    return entries_[index].second;
}

int GoalCounts::at(std::string_view code) const {
    const std::size_t index = IndexOf(code);
    if (index == size()) throw rt::Error("Not a goal of this level: " + std::string(code));
    return entries_[index].second;
}

// Gives size() for a missing code.
std::size_t GoalCounts::IndexOf(std::string_view code) const {
    return std::ranges::find(entries_, code, &Entry::first) - entries_.begin();
}

}  // namespace lark
