#pragma once

#include <cstdio>

#include "runtime/core/Log.h"

namespace lark {

// From now on every line of the log stream goes to the dated debug log in the cache folder's "Log"
// (see Filelogger::InitFileLog), and warnings, errors and exceptions also to the console. Lines
// written while no runtime runs, when there are no folders, go to the console. Returns the
// listener, for rt::LogStream().Remove.
rt::Delegate<const rt::LogEntry&> RouteLogLines(std::FILE* console = stderr);

}  // namespace lark
