#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace lark::test {

// The content server on the loopback: files by their path below its base address, each with an
// ETag (its MD5) and a Last-Modified date, and a 304 to a request that names the current ETag.
// Faults to order. Thread-safe: the server answers on threads of its own.
class ContentServerDouble {
public:
    enum class Fault {
        None,
        Garbage,      // Every file comes as bytes of no known kind.
        ServerError,  // 500 to everything.
        Silent,       // Holds every reply until Release, which lets one go as it would have gone.
    };

    explicit ContentServerDouble(Scheme scheme = Scheme::Http);

    // "http://127.0.0.1:<port>/solvane_life/".
    std::string address() const { return server_.address() + "solvane_life/"; }
    // Makes it the game's content server.
    void Use() const;

    // `path` below the base address, such as "episode_data/Language/10011.csv".
    void Put(const std::string& path, const std::string& bytes);
    // The shipped packages at that bundle version, under their names, and their manifest.
    void PutShippedPackages(int bundleVersion);
    // A package of that version, with the manifest changed to list it with its MD5.
    void PutPackage(int bundleVersion, const std::string& name, const std::string& bytes);
    void SetFault(Fault fault);
    void Release() { server_.Release(); }

    // How many requests there were for the path, and how many were answered 304.
    int Asked(const std::string& path) const;
    int NotModified(const std::string& path) const;
    std::vector<LoopbackServer::Request> requests() const { return server_.requests(); }
    std::string Manifest(int bundleVersion) const;

    static std::string PackagePath(int bundleVersion, const std::string& name);

private:
    LoopbackServer::Reply Answer(const LoopbackServer::Request& request);
    LoopbackServer::Reply FileReply(const LoopbackServer::Request& request);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;  // By full path.
    std::map<std::string, int> notModified_;
    Fault fault_ = Fault::None;
    LoopbackServer server_;
};

}  // namespace lark::test
