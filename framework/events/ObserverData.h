#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Error.h"
#include "runtime/core/Object.h"

namespace lark {

// The payload handed along the turn chain. Copies share the parameter list once there is one.
struct ObserverData {
    std::string type;
    rt::Ref<rt::Object> sender;
    std::shared_ptr<std::vector<std::any>> parameters;

    void addParams(std::any data);

    // Throw rt::Error when there is no such parameter, or when it is not exactly a T.
    const std::any& getParams(int index) const;
    template <class T>
    const T& getParams(int index) const {
        const T* value = std::any_cast<T>(&getParams(index));
        if (!value) throw rt::Error("The parameter is not a " + rt::TypeName(typeid(T)));
        return *value;
    }

    void destroy() {}
    // A blank record: nothing is carried over.
    ObserverData clone() const { return {}; }
};

}  // namespace lark
