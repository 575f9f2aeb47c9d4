/*
 * Stores and returns untyped parameters by position; the list is made with the first one.
 */
#include "framework/events/ObserverData.h"

#include <utility>

#include "runtime/core/Log.h"

namespace lark {

void ObserverData::addParams(std::any data) {
    if (!parameters) parameters = std::make_shared<std::vector<std::any>>();
    parameters->push_back(std::move(data));
}

// The reference holds only until addParams, on this record or a copy sharing the list, makes the
// list grow.
const std::any& ObserverData::getParams(int index) const {
    if (!parameters) rt::Log("?????");
    if (!parameters || index < 0 || index >= std::ssize(*parameters)) {
        throw rt::Error(rt::Format("There is no parameter {0}", index));
    }
    return (*parameters)[index];
}

}  // namespace lark
