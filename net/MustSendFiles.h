#pragma once

#include <string>

namespace lark {

// The texts of the two must-send files in the persistent folder. The files are matched by position,
// so they only ever change together: one new and one old would send requests to the wrong paths.
struct MustSendFiles {
    std::string requestText;
    std::string typeText;

    // A missing file reads as an empty text. One that cannot be read is set aside.
    static MustSendFiles Load();
    // A failure is an error line and leaves the old files in force.
    void Save() const;
    // Moves both files out of the way of the next Save.
    static void SetAside();
};

}  // namespace lark
