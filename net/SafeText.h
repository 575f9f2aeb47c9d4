#pragma once

#include <string>
#include <string_view>

namespace lark {

class NetEvent;

// A text from the server, made fit for the log and the screen: one short line without the ids and
// purchase data that a server may echo. In JSON, the value of every member whose name says it is
// private (see IsPrivateKey) is masked, whatever the request and however the name is escaped; the
// request's own private values, and those of the text's private members, are masked wherever they
// appear, escaped or not. A text that is not JSON ends before the first private name.
std::string SafeText(std::string text, const NetEvent& request);

// Ids, tokens, receipts, signatures, order ids, advertising and social-network ids.
bool IsPrivateKey(std::string_view key);

}  // namespace lark
