#pragma once

namespace lark {

// Where the developer tools attach, when the executable is built with them: the tools fill these
// in at start-up, the game calls what is set. In a release build nothing is set and the game makes
// no developer object.
struct DevHooks {
    static DevHooks& Current() {
        static DevHooks hooks;
        return hooks;
    }
};

}  // namespace lark
