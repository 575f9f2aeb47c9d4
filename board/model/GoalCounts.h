#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lark {

// A count per goal code, in the order the level lists its goals. Reads like a map.
class GoalCounts {
public:
    using Entry = std::pair<std::string, int>;

    // Appends the code with a count of 0 when it is missing.
    int& operator[](std::string_view code);
    // Throws when the code is missing.
    int at(std::string_view code) const;
    bool contains(std::string_view code) const { return IndexOf(code) < size(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    using value_type = Entry;
    using const_iterator = std::vector<Entry>::const_iterator;
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const GoalCounts&) const = default;

private:
    std::size_t IndexOf(std::string_view code) const;

    std::vector<Entry> entries_;
};

}  // namespace lark
