#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lark {

// The must-send files in the persistent folder:
// - the two queue files, whose texts are matched by position, so they only ever change together
//   (one new and one old would send requests to the wrong paths);
// - a journal of the changes since the queue files were written: a line per request that is kept
//   or let go, so that keeping one costs the same however many wait;
// - the request counter, so that no number is given twice, across runs too. It is kept twice, in
//   two files written one after the other, and the larger counts: a file that is lost, emptied or
//   damaged leaves the other. The queue files' format has no room for it, and the journal is gone
//   between a save and the next request.
struct MustSendFiles {
    static constexpr const char* kCounterCopyFile = "MustSendCounter.copy";

    std::string requestText;
    std::string typeText;
    std::vector<std::string> journal;  // Whole entries, oldest first.
    int counter = 0;                   // The highest number given out; 0 when unknown.
    std::string cutShort;              // The journal's last entry, when it was cut short.
    bool counterMissing = false;       // The counter file is missing or empty.
    bool counterDamaged = false;
    bool counterCopyDamaged = false;
    bool countersAgree = true;
    // Files that are there but cannot be read now (no descriptor left, no permission, a folder in
    // their place). They hold requests still: they are neither set aside nor saved over.
    bool queueUnreadable = false;
    bool journalUnreadable = false;
    bool counterUnreadable = false;
    std::uintmax_t journalSize = 0;  // Of an unreadable journal, when its size can be told.

    // A file that is missing gives an empty text; one that cannot be read now too, with an error
    // line and its flag set.
    static MustSendFiles Load();
    bool AnyUnreadable() const { return queueUnreadable || journalUnreadable || counterUnreadable; }
    // Writes the counter and the queue files whole, then starts a new journal. A failure is an
    // error line, and false.
    bool Save() const;
    // Move the files out of the way of the next Save, each with an error line.
    static void SetAsideQueue();
    static void SetAsideCounter();
    static void SetAsideCounterCopy();
    // Keeps journal entries that cannot be used beside the journal, whole, with an error line;
    // false, with an error line, when they cannot be written.
    static bool SetAsideEntries(const std::vector<std::string>& entries);
};

}  // namespace lark
