#pragma once

#include <functional>
#include <memory>

namespace rt {

namespace detail {
void OnStaticsReset(std::function<void()> reset);
void ResetStatics();
}  // namespace detail

// Storage for class-wide state that is made anew from the same arguments whenever a runtime ends,
// so that one process can run many games in a row:
//
//   static inline bool& isBusy = rt::Static<bool>(false);
//   static auto& table = rt::Static<std::map<std::string, int>>();
//
// A static Ref needs none of this: it empties by itself.
template <class T, class... Args>
T& Static(Args... args) {
    T* value = new T(args...);  // Lives until the process ends.
    detail::OnStaticsReset([value, args...] {
        std::destroy_at(value);
        std::construct_at(value, args...);
    });
    return *value;
}

}  // namespace rt
