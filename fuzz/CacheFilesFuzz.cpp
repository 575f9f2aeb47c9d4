// The four cache files of the player (the first byte picks one, the rest is its text). Loading
// always ends with all four containers; a file that is not used is kept whole; and what was loaded
// saves and loads back the same.
#include "data/DataManager.h"
#include "data/DefineValues.h"
#include "data/config/GameInfoContainer.h"
#include "data/level/GameLevelDataContainer.h"
#include "data/level/GameLevelHistoryDataContainer.h"
#include "data/player/UserInfoContainer.h"
#include "fuzz/FuzzSupport.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "tests/support/PumpUntil.h"

namespace lark::fuzz {
namespace {

struct PlayerFile {
    const char* name;
    DataContainerBase& (*container)();
};

const PlayerFile kFiles[] = {
    {DefineValues::DEF_UserInfoCacheFileName,
     []() -> DataContainerBase& { return DataManager::UserInfo(); }},
    {DefineValues::DEF_LevelDataCacheFileName,
     []() -> DataContainerBase& { return DataManager::LevelData(); }},
    {DefineValues::DEF_LevelHistoryDataCacheFileName,
     []() -> DataContainerBase& { return DataManager::LevelHistoryDataContainer(); }},
    {DefineValues::DEF_GameInfoCacheFileName,
     []() -> DataContainerBase& { return DataManager::GameInfo(); }},
};

// The container as text.
std::string LoadAll(FuzzGame& game, const PlayerFile& file) {
    DataManager::Instance()->InitAllData();
    const bool ready = test::PumpUntil([&] { game.runtime().RunFrame(); },
                                       [] { return DataManager::Instance()->IsReady(); });
    Require(ready, "loading ends with all four containers", file.name);
    return platform::json::Write(file.container());
}

}  // namespace
}  // namespace lark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lark;
    using namespace lark::fuzz;
    if (size < 1) return 0;
    const PlayerFile& file = kFiles[data[0] % std::size(kFiles)];
    const std::string_view text = Text(data + 1, size - 1);

    FuzzGame game;
    const std::filesystem::path path = game.folders().persistent / file.name;
    Require(static_cast<bool>(platform::WriteFileWhole(path, text)), "the file is written");
    const std::string loaded = LoadAll(game, file);

    const auto now = platform::ReadFile(path);
    Require((now && *now == text) || KeptAside(path, text), "the player's file is never lost",
            loaded);

    file.container().SaveDataToTextFile();
    game.Restart();
    Require(LoadAll(game, file) == loaded, "what was loaded saves and loads back the same", loaded);
    return 0;
}
