#pragma once

#include <string>
#include <string_view>

namespace lark {

// The text of a tutorial step in the player's language. The shipped steps carry their English
// lines here for a table of texts that has none of them yet.
std::string TutorialText(std::string_view key);

}  // namespace lark
