#pragma once

#include <string>

namespace lark {

// The texts of the two must-send files in the persistent folder. The files are matched by position,
// so they only ever change together: one new and one old would send requests to the wrong paths.
struct MustSendFiles {
    std::string requestText;
    std::string typeText;

    // A file that is missing or cannot be read gives an empty text.
    static MustSendFiles Load();
    // A failure is an error line and leaves the old files in force.
    void Save() const;
    // Moves both files out of the way of the next Save. False when there were none.
    static bool SetAside();
};

}  // namespace lark
