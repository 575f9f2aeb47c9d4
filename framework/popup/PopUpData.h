#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace lark {

// Arguments for a popup.
struct PopUpData {
    std::string type;
    std::vector<std::any> parameters;

    void addParams(std::any data) { parameters.push_back(std::move(data)); }
    // Empty when there is no such parameter.
    std::any getParams(int index) const {
        return index >= 0 && index < std::ssize(parameters) ? parameters[index] : std::any();
    }
    void destroy() { *this = {}; }
};

}  // namespace lark
