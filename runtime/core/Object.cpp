/*
 * Gives each object its id and life flag, and turns type_info into readable names.
 */
#include "runtime/core/Object.h"

#include "runtime/core/Demangle.h"
#include "runtime/core/Error.h"

namespace rt {
namespace {

ObjectId lastId = 0;

}  // namespace

// Ids start at 1. Refs share the flag, so it can outlive the object.
Object::Object() : id_(++lastId), alive_(std::make_shared<bool>(true)) {}

Object::~Object() {
    EndLife();
}

std::string QualifiedTypeName(const std::type_info& type) {
    return Demangle(type.name());
}

std::string TypeName(const std::type_info& type) {
    const std::string name = QualifiedTypeName(type);
    // Searching back from '<' skips scopes inside template arguments: "a::B<c::D>" gives
    // "B<c::D>".
    const std::size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void ThrowEmptyRef() {
    throw Error("Use of an object that is missing or was destroyed");
}

}  // namespace rt
