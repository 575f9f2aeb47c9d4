#pragma once

#include <algorithm>
#include <queue>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/Random.h"

namespace lark::CollectionUtil {

// Draws one number for every item but the last.
template <class T>
void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count - 1; ++i) {
        const int j = rt::Random().Range(i, count);
        if (j != i) std::swap(list[i], list[j]);
    }
}

// Appends the item unless it is in the list already, or is a null pointer or reference.
template <class T>
void AddUnique(std::vector<T>& list, const std::type_identity_t<T>& item) {
    constexpr bool kIsHandle = requires {
        item.get();
    };
    if constexpr (std::is_pointer_v<T> || kIsHandle) {
        if (!item) return;
    }
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Without a list the item is dropped.
template <class T>
void AddAndCreat(std::vector<T>* list, std::type_identity_t<T> item) {
    if (list) list->push_back(std::move(item));
}

template <class T>
std::queue<T> ListToQueue(const std::vector<T>& list) {
    return std::queue<T>(std::deque<T>(list.begin(), list.end()));
}

}  // namespace lark::CollectionUtil
