#pragma once

#include <utility>
#include <vector>

namespace rt {

// Moves the matching items out of the list, keeping both orders. Unlike with std::erase_if, their
// destructors run only once the list is whole again, so they may use it.
template <class T, class Predicate>
std::vector<T> Extract(std::vector<T>& list, Predicate matches) {
    std::vector<T> extracted;
    auto kept = list.begin();
    for (T& item : list) {
        if (matches(item)) {
            extracted.push_back(std::move(item));
        } else {
            std::swap(*kept++, item);
        }
    }
    list.erase(kept, list.end());
    return extracted;
}

}  // namespace rt
