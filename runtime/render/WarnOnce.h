#pragma once

#include <string_view>

namespace rt {

// Writes the warning "Unknown <what>: <name>" the first time a runtime meets that name. A missing
// picture is asked for in every frame and would drown the log.
void WarnOnce(std::string_view what, std::string_view name);

}  // namespace rt
