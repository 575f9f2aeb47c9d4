/*
 * Serves files from memory over the loopback server, as the game's content server would. Tests
 * fill a map keyed by full request path, and the server's own threads read it in Answer, so one
 * mutex guards the files, the 304 counts and the ordered fault. Answer deals with the fault first
 * and leaves the ordinary case to FileReply, which picks 404, 304 or 200 by comparing MD5 tags. A
 * manifest has to be stored for a bundle version before Manifest or PutPackage is used on it.
 */
#include "tests/support/ContentServerDouble.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/DefineValues.h"
#include "platform/files/Files.h"
#include "platform/md5/Md5.h"

namespace lark::test {
namespace {

constexpr const char* kBase = "/solvane_life/";
constexpr const char* kLastModified = "Tue, 29 Dec 2026 12:00:00 GMT";

std::string Md5Of(const std::string& bytes) {
    platform::Md5 md5;
    md5.Update(bytes);
    return md5.Finish();
}

}  // namespace

ContentServerDouble::ContentServerDouble(Scheme scheme) : server_(scheme) {
    server_.SetResponder(
        [this](const LoopbackServer::Request& request) { return Answer(request); });
}

void ContentServerDouble::Use() const {
    DefineValues::S3URL = address();
}

// Version 7 and name "Android" give "episode_data/android/7/Android", the path where Manifest
// looks for that version's package list.
std::string ContentServerDouble::PackagePath(int bundleVersion, const std::string& name) {
    return "episode_data/android/" + std::to_string(bundleVersion) + "/" + name;
}

void ContentServerDouble::Put(const std::string& path, const std::string& bytes) {
    const std::lock_guard lock(mutex_);
    files_[kBase + path] = bytes;
}

void ContentServerDouble::PutShippedPackages(int bundleVersion) {
    const std::filesystem::path folder =
        std::filesystem::path(LARKSPIRE_ASSETS_DIR) / "AssetBundleFiles";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The served name drops the extension: episodedata001-1.json goes out as episodedata001-1.
        if (entry.path().extension() != ".json") continue;
        Put(PackagePath(bundleVersion, entry.path().stem().string()),
            *platform::ReadFile(entry.path()));
    }
}

void ContentServerDouble::PutPackage(int bundleVersion, const std::string& name,
                                     const std::string& bytes) {
    // Takes no lock here, because Manifest and Put each lock the same non-recursive mutex.
    // Manifest throws std::out_of_range if the version has no manifest yet.
    nlohmann::json manifest = nlohmann::json::parse(Manifest(bundleVersion));
    manifest["records"]["assetbundlemanifest"][name] = Md5Of(bytes);
    // The package goes in before the manifest that lists it, so a client that reads the new MD5
    // finds the matching bytes.
    Put(PackagePath(bundleVersion, name), bytes);
    Put(PackagePath(bundleVersion, "Android"), manifest.dump(2));
}

std::string ContentServerDouble::Manifest(int bundleVersion) const {
    const std::lock_guard lock(mutex_);
    return files_.at(kBase + PackagePath(bundleVersion, "Android"));
}

void ContentServerDouble::SetFault(Fault fault) {
    const std::lock_guard lock(mutex_);
    fault_ = fault;
}

int ContentServerDouble::Asked(const std::string& path) const {
    const auto all = server_.requests();
    // Compares the path alone, so requests answered with a fault or a 404 count too.
    return static_cast<int>(std::ranges::count(all, kBase + path, &LoopbackServer::Request::path));
}

int ContentServerDouble::NotModified(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto found = notModified_.find(kBase + path);
    return found == notModified_.end() ? 0 : found->second;
}

LoopbackServer::Reply ContentServerDouble::Answer(const LoopbackServer::Request& request) {
    const std::lock_guard lock(mutex_);
    switch (fault_) {
        case Fault::Garbage:
            return {.status = 200, .body = std::string("\x89PNG\r\n\x1a\nnot really\xff{\"", 21)};
        case Fault::ServerError:
            return {.status = 500, .body = "oops"};
        case Fault::Silent:
        case Fault::None:
            break;
    }
    // The reply is built before it is held: a Put made between the request and Release does not
    // change what goes out, and a 304 is counted at once.
    LoopbackServer::Reply reply = FileReply(request);
    // Held until released: then it goes as it would have.
    if (fault_ == Fault::Silent) reply.delivery = LoopbackServer::Delivery::Held;
    return reply;
}

// Runs with mutex_ already held by Answer, so it must not lock it again.
LoopbackServer::Reply ContentServerDouble::FileReply(const LoopbackServer::Request& request) {
    const auto file = files_.find(request.path);
    if (request.method != "GET" || file == files_.end()) return {.status = 404};
    const std::string etag = "\"" + Md5Of(file->second) + "\"";
    std::map<std::string, std::string> headers{{"ETag", etag}, {"Last-Modified", kLastModified}};
    const auto asked = request.headers.find("If-None-Match");
    // Matches only the exact quoted tag. After a Put with other bytes the old tag differs, and the
    // client gets a full 200.
    if (asked != request.headers.end() && asked->second == etag) {
        ++notModified_[request.path];
        return {.status = 304, .headers = std::move(headers)};
    }
    return {.status = 200, .body = file->second, .headers = std::move(headers)};
}

}  // namespace lark::test
