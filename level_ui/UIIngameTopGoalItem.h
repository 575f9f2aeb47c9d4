#pragma once

#include <functional>
#include <map>
#include <string>

#include "runtime/core/GameObject.h"
#include "runtime/core/Static.h"

namespace lark {

// Stand-in: only the table of goal icons, which UIIngameMain fills. It has no layouts of its own.
class UIIngameTopGoalItem {
public:
    using IconTable = std::map<std::string, rt::Ref<rt::GameObject>, std::less<>>;

    // By goal code: the object whose world position collected pieces fly to.
    static inline IconTable& goalICons = rt::Static<IconTable>();
};

}  // namespace lark
