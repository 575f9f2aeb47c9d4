#include "runtime/core/Static.h"

#include <vector>

namespace rt::detail {
namespace {

// Never destroyed, like the values it keeps reachable.
std::vector<std::function<void()>>& Resets() {
    static auto* resets = new std::vector<std::function<void()>>();
    return *resets;
}

}  // namespace

void OnStaticsReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ResetStatics() {
    const auto resets = Resets();  // A destructor may be the first user of another static.
    for (const auto& reset : resets) reset();
}

}  // namespace rt::detail
