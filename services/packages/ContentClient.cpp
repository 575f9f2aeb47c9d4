#include "services/packages/ContentClient.h"

#include <algorithm>

#include "data/DefineValues.h"
#include "data/GlobalFunctions.h"
#include "platform/files/Files.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"

namespace lark {

bool ContentClient::HasServer() {
    return !DefineValues::S3URL.empty();
}

bool ContentClient::IsOnline() {
    return HasServer() && !GlobalFunctions::IsOffline();
}

platform::Status ContentClient::CheckAddress(const std::string& url) {
    if (url.starts_with("https://") || (url.starts_with("http://") && platform::IsLoopback(url))) {
        return platform::kOk;
    }
    return platform::Failure{"only https addresses (or http on this machine) are fetched"};
}

std::string ContentClient::FileNameOf(const std::string& url) {
    const std::size_t authority = url.find("://");
    if (authority == std::string::npos) return {};
    const std::size_t path = url.find('/', authority + 3);
    if (path == std::string::npos) return {};
    return SafeFileName(url.substr(url.rfind('/') + 1));
}

std::string ContentClient::SafeFileName(std::string name) {
    const bool safe = !name.empty() && name != "." && name.find("..") == std::string::npos &&
                      name.find_first_of("\\?#%:/") == std::string::npos &&
                      std::ranges::all_of(name, [](unsigned char c) { return c > ' ' && c < 127; });
    return safe ? name : std::string();
}

std::vector<std::filesystem::path> ContentClient::DownloadFolders(const rt::Folders& folders) {
    return {folders.cache / "AssetBundles", folders.persistent / "Language",
            folders.persistent / "EpisodeTexture"};
}

void ContentClient::RemoveLeftovers(const rt::Folders& folders) {
    for (const std::filesystem::path& folder : DownloadFolders(folders)) {
        for (const std::filesystem::path& removed : platform::RemoveLeftoverTemporaries(folder)) {
            rt::Log("Removed {0}, left by a write cut short", removed.string());
        }
    }
}

platform::HttpClient::RequestId ContentClient::Get(const Fetch& fetch, Completion completion) {
    if (const platform::Status usable = CheckAddress(fetch.url); !usable) {
        refused_.emplace_back(std::move(completion), usable.error());
        return 0;
    }
    platform::HttpRequest request{.url = fetch.url,
                                  .connectTimeout = connectTimeout,
                                  .timeout = timeout,
                                  .extraCaFile = extraCaFile,
                                  .maxResponseSize = fetch.maxSize};
    // Validators come from an earlier reply; one that would break the header line is left out.
    const auto usable = [](const std::string& value) {
        return !value.empty() &&
               std::ranges::none_of(value, [](unsigned char c) { return c < ' ' || c == 127; });
    };
    if (usable(fetch.etag)) request.headers.push_back("If-None-Match: " + fetch.etag);
    if (usable(fetch.lastModified)) {
        request.headers.push_back("If-Modified-Since: " + fetch.lastModified);
    }
    return http_.Send(
        request, [completion = std::move(completion)](const platform::HttpOutcome& outcome) {
            if (!completion) return;
            if (!outcome.response) {
                return completion(platform::Failure{
                    rt::Format("{0} ({1})", outcome.error, platform::NameOf(outcome.state))});
            }
            const platform::HttpResponse& response = *outcome.response;
            if (response.status != 200 && response.status != 304) {
                return completion(platform::Failure{
                    rt::Format("HTTP {0} {1}", response.status, response.message)});
            }
            completion(Answer{.notModified = response.status == 304,
                              .body = response.body,
                              .etag = response.Header("etag"),
                              .lastModified = response.Header("last-modified")});
        });
}

void ContentClient::Update() {
    for (auto& [completion, error] : std::exchange(refused_, {})) {
        if (completion) completion(platform::Failure{error});
    }
    http_.Pump();
}

}  // namespace lark
