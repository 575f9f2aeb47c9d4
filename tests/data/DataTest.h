#pragma once

#include <filesystem>
#include <string>

#include "data/DataManager.h"
#include "platform/files/Files.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {

// A runtime whose data manager has loaded the shipped defaults.
class DataTest : public RuntimeTest {
protected:
    DataTest() { manager().InitAllData(); }

    static DataManager& manager() { return *DataManager::Instance(); }

    // As after a kill: only what is in the files is left.
    void RestartAndLoad() {
        Restart();
        manager().InitAllData();
    }

    std::filesystem::path PathOf(const std::string& name) const {
        return config.folders.persistent / name;
    }
    bool IsSaved(const std::string& name) const { return platform::FileExists(PathOf(name)); }
    void WriteSaved(const std::string& name, std::string_view bytes) const {
        ASSERT_TRUE(platform::WriteFileWhole(PathOf(name), bytes));
    }

    void AdvanceCalendar(int seconds) {
        rt::Clock& clock = runtime().clock();
        clock.SetUtcNow(clock.UtcNow() + std::chrono::seconds(seconds));
    }
};

// The levels `first` to `last`, told apart from other ranges by their move budget.
inline LevelList MakeLevels(int first, int last, int move = 0) {
    LevelList levels;
    for (int gid = first; gid <= last; ++gid)
        levels.push_back(std::make_shared<LevelData>(LevelData{.gid = gid, .move = move}));
    return levels;
}

inline auto OneErrorWith(const std::string& text) {
    return ::testing::ElementsAre(::testing::HasSubstr(text));
}

}  // namespace lark::test
