/*
 * Brings an episode's texts into the shared LocalizationText table, first from disk and then, when
 * online, from the content server. A request merges the local copy, answers at once if that gave
 * texts, and starts a download that later requests for the same episode join. The sets remember
 * per episode what is merged, what was asked of the server and what must not be overwritten. The
 * download's answer merges and keeps a new text, then calls whoever still waits.
 */
#include "services/texts/DownloadLanguageText.h"

#include "data/GlobalFunctions.h"
#include "platform/files/Files.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "runtime/storage/Folders.h"
#include "services/packages/ContentClient.h"
#include "services/texts/LocalCopy.h"
#include "services/texts/LocalizationText.h"

namespace lark {
namespace {

std::string FileName(int episodeCode) {
    return rt::Format("{0}.csv", episodeCode);
}

// The size is compared first, so an oversized text is not parsed. An empty result means a whole
// table.
std::string Fault(std::string_view csv) {
    if (csv.size() > DownloadLanguageText::kMostTextBytes) return "larger than the bytes taken";
    return LocalizationText::Check(csv);
}

}  // namespace

std::filesystem::path DownloadLanguageText::LocalPath() {
    return rt::Folders::Current().persistent / "Language";
}

void DownloadLanguageText::CheckAndUpdateEpisodeText(int episodeCode, Callback callback) {
    if (const auto running = waiting_.find(episodeCode); running != waiting_.end()) {
        // One download for every request while it runs.
        if (callback) running->second.push_back(std::move(callback));
        return;
    }
    // Tried again on each request while the episode has no texts, so a file that was missing or
    // unreadable before gets another chance.
    if (!dicIsLoaded.contains(episodeCode)) MergeLocalCopy(episodeCode);
    if (checked_.contains(episodeCode) || !ContentClient::IsOnline()) {
        if (callback) callback(dicIsLoaded.contains(episodeCode));
        return;
    }
    // A copy serves at once; the check brings a newer one when there is one.
    if (dicIsLoaded.contains(episodeCode) && callback) {
        callback(true);
        // Cleared so that the callback is not queued below and called a second time when the
        // download ends.
        callback = nullptr;
    }
    // The entry is made even when there is no callback to queue: its presence is what tells later
    // requests that a download is running.
    waiting_[episodeCode] = {};
    if (callback) waiting_[episodeCode].push_back(std::move(callback));
    CoDownload(episodeCode, GlobalFunctions::GetEpisodeTextURI(episodeCode), true);
}

// The copy downloaded in an earlier run, else the one that ships with the game.
bool DownloadLanguageText::MergeLocalCopy(int episodeCode) {
    const std::string name = FileName(episodeCode);
    const LocalCopy copy = LocalCopy::Read(LocalPath() / name, Fault);
    if (copy.state == LocalCopy::State::Unreadable) unreadable_.insert(episodeCode);
    // A missing, unreadable or damaged copy falls through to the shipped file.
    if (copy.state == LocalCopy::State::Good) return LoadAdditionalData(episodeCode, copy.bytes);
    const auto shipped = rt::Folders::Current().readOnly / "Language" / name;
    if (!platform::FileExists(shipped)) return false;
    const auto bytes = platform::ReadFile(shipped);
    if (!bytes) {
        rt::LogError("The texts {0} cannot be read: {1}", shipped.string(), bytes.error());
        return false;
    }
    return LoadAdditionalData(episodeCode, *bytes);
}

bool DownloadLanguageText::LoadAdditionalData(int episodeCode, std::string_view csv) {
    const std::string fault = Fault(csv);
    // ParseCsv's faults carry " at line ", and Check passes them on only when the header row was
    // good, so the rows before them can be used. Other faults refuse the whole text. Changing that
    // wording in ParseCsv would turn a partly usable table into a refused one.
    if (!fault.empty() && fault.find(" at line ") == std::string::npos) {
        rt::LogError("The texts of episode {0} are refused: {1}", episodeCode, fault);
        return false;
    }
    // A fault part-way: the rows before it count.
    if (const std::string error = LocalizationText::Import(csv); !error.empty()) {
        rt::LogError("The texts of episode {0}: {1}", episodeCode, error);
    }
    dicIsLoaded.insert(episodeCode);
    rt::Log("Merged the texts of episode {0}", episodeCode);
    return true;
}

void DownloadLanguageText::CoDownload(int episodeCode, const std::string& address, bool save) {
    checked_.insert(episodeCode);
    const std::filesystem::path path = LocalPath() / FileName(episodeCode);
    ContentClient::Fetch fetch{.url = address, .maxSize = kMostTextBytes};
    // Validators go out only when texts are merged already. Otherwise a "not modified" answer,
    // which brings no body, would leave the episode without texts.
    if (dicIsLoaded.contains(episodeCode)) {
        // Only the downloaded copy's validators: the shipped one is not what the server sent.
        const LocalCopy copy = LocalCopy::Read(path, [](std::string_view) { return ""; });
        fetch.etag = copy.etag;
        fetch.lastModified = copy.lastModified;
    }
    ContentClient::Instance()->Get(
        fetch, [self = rt::Ref<DownloadLanguageText>(this), episodeCode, address, path,
                save](const platform::Result<ContentClient::Answer>& answer) {
            if (!self) return;
            if (!answer) {
                rt::LogError("The texts of episode {0} were not downloaded from {1}: {2}",
                             episodeCode, address, answer.error());
            } else if (answer->notModified) {
                // Current, as the copy merged already is.
            } else if (self->LoadAdditionalData(episodeCode, answer->body) &&
                       Fault(answer->body).empty() && save &&
                       !self->unreadable_.contains(episodeCode)) {
                LocalCopy::Write(path, answer->body, answer->etag, answer->lastModified);
            }
            // Without texts the next request tries again.
            if (!self->dicIsLoaded.contains(episodeCode)) self->checked_.erase(episodeCode);
            self->Answer(episodeCode);
        });
}

void DownloadLanguageText::Answer(int episodeCode) {
    // The list is taken out of the map before the callbacks run, so one that asks for the same
    // episode again does not change the list being walked.
    const auto waiting = waiting_.extract(episodeCode);
    if (waiting.empty()) return;
    // Tells whether the episode has texts, not whether this download worked: after a failed
    // download, texts merged earlier still give true.
    const bool loaded = dicIsLoaded.contains(episodeCode);
    for (const Callback& callback : waiting.mapped()) callback(loaded);
}

}  // namespace lark
