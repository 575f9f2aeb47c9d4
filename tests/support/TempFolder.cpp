/*
 * Creates a uniquely named folder under the system's temporary directory and removes it again.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace lark::test {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "larkspire-XXXXXX";
    // mkdtemp writes the final name over the X's in pattern.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace lark::test
