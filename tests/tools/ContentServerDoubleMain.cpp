// The content server's double on the loopback, for playing in a window:
//
//   build/dev/tests/content_server_double FOLDER &
//   build/dev/larkspire --content http://127.0.0.1:PORT/solvane_life/
//
// It serves every file below FOLDER by its path there ("episode_data/Language/10011.csv",
// "episode_data/android/0/Android", ...), with an ETag, until it is stopped. Without files of
// its own for a bundle version, it serves the shipped packages at version 0.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/files/Files.h"
#include "tests/support/ContentServerDouble.h"

namespace {

volatile std::sig_atomic_t stopped = 0;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: content_server_double FOLDER\n";
        return 2;
    }
    lark::test::ContentServerDouble server;
    server.PutShippedPackages(0);
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator();
         entry.increment(error)) {
        if (!entry->is_regular_file()) continue;
        const auto bytes = platform::ReadFile(entry->path());
        if (bytes) server.Put(entry->path().lexically_relative(folder).generic_string(), *bytes);
    }
    std::signal(SIGINT, [](int) { stopped = 1; });
    std::signal(SIGTERM, [](int) { stopped = 1; });
    std::cout << server.address() << std::endl;
    while (!stopped) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
