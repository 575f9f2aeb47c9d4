#pragma once

#include <string>

namespace lark {

class NetEvent;

// A text from the server, made fit for the log and the screen: one short line without the ids and
// purchase data that a server may echo from the request.
std::string SafeText(std::string text, const NetEvent& request);

}  // namespace lark
