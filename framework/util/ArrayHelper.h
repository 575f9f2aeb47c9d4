/*
 * Appends to a vector and deletes from it by index, turning a bad index into a warning instead of
 * undefined behaviour.
 */
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/Log.h"

namespace lark::ArrayHelper {

// T is deduced from the vector alone, so the element may be anything that converts to it.
template <class T>
T& AddArrayElement(std::vector<T>& array, std::type_identity_t<T> element = {}) {
    return array.emplace_back(std::move(element));
}

template <class T>
void DeleteArrayElement(std::vector<T>& array, int index) {
    if (index < 0 || index >= std::ssize(array)) {
        rt::LogWarning("invalid index in DeleteArrayElement: {0}", index);
        return;
    }
    array.erase(array.begin() + index);
}

}  // namespace lark::ArrayHelper
