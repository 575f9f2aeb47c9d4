#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Log.h"

namespace lark {

// A signal payload made of a list of values.
template <class T>
struct SignalData {
    std::string type;
    rt::Ref<rt::Object> sender;
    std::vector<T> parameters;

    void AddParams(T data) { parameters.push_back(std::move(data)); }

    // A default T when there is no such parameter.
    T GetParams(int index) const {
        if (parameters.empty()) rt::LogError("No parameter");
        return index >= 0 && index < std::ssize(parameters) ? parameters[index] : T{};
    }

    void Dispose() { *this = {}; }
};

}  // namespace lark
