#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/level/LevelData.h"
#include "tests/support/LoopbackServer.h"

namespace httplib {
class Server;
}

namespace lark::test {

// The level designers' tools server on the loopback. The level fetch answers from a table of
// levels (a null result for a level it does not hold) and the screenshot upload with 200, or the
// status set. A request of any other shape (path, method, form, command keys and their order) is
// answered 400. It records the fetches and the uploads it took. Script the server for other
// answers.
class ToolsServerDouble {
public:
    struct Fetch {
        int gid = 0;
        bool sandbox = false;
    };

    struct Part {
        std::string name;
        std::string fileName;     // Empty for a plain field.
        std::string contentType;  // Empty when none was given.
        std::string value;
    };
    using Upload = std::vector<Part>;  // In the order sent.

    ToolsServerDouble();
    ~ToolsServerDouble();
    ToolsServerDouble(const ToolsServerDouble&) = delete;
    ToolsServerDouble& operator=(const ToolsServerDouble&) = delete;

    // "http://127.0.0.1:<port>", without the last "/".
    std::string address() const;
    LoopbackServer& server() { return server_; }

    void AddLevel(const LevelData& level);
    void SetUploadStatus(int status);

    std::vector<Fetch> fetches() const;
    std::vector<Upload> uploads() const;
    // Requests answered 400.
    int refused() const;

private:
    LoopbackServer::Reply Answer(const LoopbackServer::Request& request);
    LoopbackServer::Reply AnswerFetch(const LoopbackServer::Request& request);
    void StartFront();

    mutable std::mutex mutex_;  // Guards what follows: the server answers on threads of its own.
    std::map<int, std::string> levels_;  // As JSON.
    int uploadStatus_ = 200;
    std::vector<Fetch> fetches_;
    std::vector<Upload> uploads_;
    int refused_ = 0;
    LoopbackServer server_;
    std::unique_ptr<httplib::Server> front_;
    std::thread frontThread_;
    int frontPort_ = 0;
};

}  // namespace lark::test
