#pragma once

#include "runtime/core/Static.h"

namespace lark {

// Stand-in: the phone's store never becomes ready, so nothing is sold and no one-time offer is used
// up while there is no store to buy it in.
class IAPManager {
public:
    static bool IsReady() { return false; }
    // Counts the starts, which is all a start does for now.
    static void Initialize() { ++initializeCount; }

    static inline int& initializeCount = rt::Static<int>(0);
};

}  // namespace lark
