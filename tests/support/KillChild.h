#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/Runtime.h"

namespace lark::test {

// A variable of the child's environment, added to the parent's own.
struct ChildVariable {
    const char* name;
    std::string value;
};

// Starts this test binary again, running only the (disabled) tests that `filter` names, its output
// dropped. Returns the child's id, or 0 if it could not be started.
pid_t StartChild(const std::string& filter, const std::vector<ChildVariable>& variables);

// Waits for the child to end; false if it died otherwise than killed.
bool DiedByKill(pid_t child);

// The parent and the child share their folders, under `folder`.
void UseFolders(rt::RuntimeConfig& config, const std::filesystem::path& folder);

// Points the game at `server`, with waits that a killed child's run cannot outlast, and starts it.
void StartGame(const std::string& server);

}  // namespace lark::test
