// The game server's double on the loopback, for playing in a window:
//
//   build/dev/tests/game_server_double CACHE_FOLDER &
//   build/dev/larkspire --server http://127.0.0.1:PORT --cache-dir CACHE_FOLDER
//
// It trusts the desktop store's key in the cache folder (made here when missing), turns the piggy
// bank and the special offer on from level 1, and serves until it is stopped.

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "platform/crypto/RsaKey.h"
#include "platform/files/Files.h"
#include "services/store/DesktopStore.h"
#include "tests/support/GameServerDouble.h"

namespace {

volatile std::sig_atomic_t stopped = 0;

std::string StoreKey(const std::filesystem::path& cache) {
    const std::filesystem::path folder = cache / lark::DesktopStore::kFolder;
    const std::filesystem::path file = folder / lark::DesktopStore::kKeyFile;
    if (const auto text = platform::ReadFile(file)) {
        if (const auto key = platform::RsaKey::FromPem(*text)) return key->PublicKeyBase64();
    }
    const platform::RsaKey key = *platform::RsaKey::Generate();
    if (!platform::WriteFileWhole(file, key.PrivatePem())) return {};
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return key.PublicKeyBase64();
}

std::string GameSpec() {
    std::ifstream file(std::string(LARKSPIRE_ASSETS_DIR) + "/cacheGameInfo.dat");
    nlohmann::json spec = nlohmann::json::parse(file);
    for (nlohmann::json& option : spec["optionList"]) {
        const int oid = option["oid"];
        if (oid >= 7 && oid <= 10) option["option_value"] = "1";
    }
    return spec.dump();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: game_server_double CACHE_FOLDER\n";
        return 2;
    }
    lark::test::GameServerDouble server;
    server.AnswerPlainly({"/auth/version", "/loadLevel"});
    server.SetStoreKey(StoreKey(argv[1]));
    server.SetGameSpec(GameSpec());
    std::signal(SIGINT, [](int) { stopped = 1; });
    std::signal(SIGTERM, [](int) { stopped = 1; });
    std::cout << server.address() << std::endl;
    while (!stopped) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
