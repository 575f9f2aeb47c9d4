#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"

namespace lark {

// Merges an episode's texts ("<episode code>.csv") into the game's texts, once a run: the copy
// downloaded earlier (the folder "Language" of the player's data), else the one shipped in
// assets/Language/. With a content server the copy is checked once a run: an unchanged one is
// kept, a new one merged again (its keys take the new texts) and kept whole, in place of the old.
class DownloadLanguageText final : public Singleton<DownloadLanguageText> {
public:
    static constexpr std::size_t kMostTextBytes = 1 << 20;
    // True once the episode's texts are in, false when there are none and the download failed.
    using Callback = std::function<void(bool)>;

    void CheckAndUpdateEpisodeText(int episodeCode, Callback callback = {});
    // Merges the CSV text. False, with an error line, for a text that is no table of ours.
    bool LoadAdditionalData(int episodeCode, std::string_view csv);
    bool IsLoaded(int episodeCode) const { return dicIsLoaded.contains(episodeCode); }

    // "<persistent>/Language".
    static std::filesystem::path LocalPath();

private:
    void CoDownload(int episodeCode, const std::string& address, bool save);
    void Answer(int episodeCode);
    bool MergeLocalCopy(int episodeCode);

    std::set<int> dicIsLoaded;
    std::set<int> checked_;     // Asked of the content server this run, or asking.
    std::set<int> unreadable_;  // A copy there that cannot be read now: not written over.
    std::map<int, std::vector<Callback>> waiting_;
};

}  // namespace lark
