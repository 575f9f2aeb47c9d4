#pragma once

namespace lark::DebugX {

// Switched off: scratch output left in the code costs nothing.
template <class T>
void Log(const T& /*anything*/) {}

// Writes the current call stack, innermost first, between two rules.
void LogStackTrace();

}  // namespace lark::DebugX
