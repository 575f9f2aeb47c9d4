#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "platform/Result.h"
#include "platform/http/HttpClient.h"
#include "runtime/core/Static.h"
#include "runtime/storage/Folders.h"

namespace lark {

// Fetches files from the content server (DefineValues::S3URL) on the frame loop: asset packages,
// episode texts and pictures. Only http(s) addresses (plain http only on this machine), no
// redirect followed, every body within the caller's cap.
class ContentClient final : public Singleton<ContentClient> {
public:
    using Duration = std::chrono::milliseconds;
    static inline Duration& connectTimeout = rt::Static<Duration>(std::chrono::seconds(5));
    static inline Duration& timeout = rt::Static<Duration>(std::chrono::seconds(20));
    static inline std::filesystem::path& extraCaFile = rt::Static<std::filesystem::path>();

    // Whether the game was given a content server; without one nothing is downloaded.
    static bool HasServer();
    // A content server, and a network.
    static bool IsOnline();
    // Whether the address may be fetched: https, or http to this machine.
    static platform::Status CheckAddress(const std::string& url);
    // The last part of the address's path, when it is a name fit for a file of ours: not empty,
    // no "/", "\\" or "..", no query. Empty otherwise.
    static std::string FileNameOf(const std::string& url);
    // The name itself, when it is fit to be a file's name in a folder of ours; else empty.
    static std::string SafeFileName(std::string name);

    // The folders of downloaded copies, which only the game writes.
    static std::vector<std::filesystem::path> DownloadFolders(const rt::Folders& folders);
    // Removes what writes of downloaded copies, cut short by the end of their process, left.
    static void RemoveLeftovers(const rt::Folders& folders);

    struct Fetch {
        std::string url;
        std::size_t maxSize = 0;
        // The copy's validators, from its last download, to ask whether it is still current.
        std::string etag;
        std::string lastModified;
    };
    struct Answer {
        bool notModified = false;  // 304: the copy is current.
        std::string body;
        std::string etag;
        std::string lastModified;
    };
    using Completion = std::function<void(const platform::Result<Answer>&)>;

    // The completion is called on the frame loop, never inside this call; a refused address
    // answers on the next frame too.
    platform::HttpClient::RequestId Get(const Fetch& fetch, Completion completion);
    void Abort(platform::HttpClient::RequestId id) { http_.Abort(id); }
    bool IsIdle() const { return http_.IsIdle() && refused_.empty(); }

    void Update() override;

private:
    platform::HttpClient http_;
    std::vector<std::pair<Completion, std::string>> refused_;
};

}  // namespace lark
