#pragma once

#include "app/CommandLine.h"
#include "platform/Result.h"

namespace lark {

// What the game needs before it starts: assets to read, folders it can write the player's data and
// the cache in, and a certificate file it can read. Otherwise a line saying what is wrong, so that
// no run starts in which the lobby has no levels or every save fails.
platform::Status CheckStartup(const Options& options);

}  // namespace lark
