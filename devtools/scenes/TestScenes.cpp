/*
 * Builds two developer scenes: the level board with buttons for the test behaviours, and the
 * loading manager alone. Most buttons place something on the board through Test or TestBlockMaker.
 * Those methods first check that it is the player's turn, then ask SlotForPlacing for the slot,
 * and only then change the board. Test puts a block down as the factory gives it, while
 * TestBlockMaker leaves the placing of blocks to PlaceBlock.
 */
#include "devtools/scenes/TestScenes.h"

#include "blocks/specials/BlockRocket.h"
#include "blocks/specials/BlockUFO.h"
#include "board/LevelScene.h"
#include "board/flow/GameManager.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileFactory.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/SpecialBlock.h"
#include "data/DataManager.h"
#include "data/GameDefine.h"
#include "data/GlobalDataStorage.h"
#include "data/level/GameLevelDataContainer.h"
#include "devtools/cheat/PlayersTurn.h"
#include "framework/core/TimeManager.h"
#include "framework/scene/CustomSceneManager.h"
#include "framework/scene/EnumSceneNames.h"
#include "framework/scene/LoadingSceneManager.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace lark::devtools {
namespace {

namespace ui = rt::ui;

constexpr rt::Color kButtonColor{0.75f, 0.45f, 0.2f};

// Test's own placement: the kind as it comes, nothing set on it.
void PlaceBare(int col, int row, std::string_view code) {
    // The turn is checked before the slot is looked up, so a press at any other time changes
    // nothing on the board and only logs.
    if (!IsPlayersTurn()) {
        rt::LogWarning("The test block {0} waits for the player's turn", code);
        return;
    }
    TileSlot* slot = SlotForPlacing(col, row, code);
    if (!slot) return;
    slot->ChangeBlock(BlockFactory::Instance()->GetBlock(code));
}

}  // namespace

void Test::Start() {
    _mapDataManager = MapDataManager::Instance();
    _blockfactory = BlockFactory::Instance();
}

void Test::CreateUFO() {
    PlaceBare(5, 5, "u2");
}

void Test::CreateRocket() {
    PlaceBare(4, 5, GameDefine::ROCKET);
}

void Test::CreateTNT() {
    PlaceBare(4, 6, GameDefine::TNT);
}

void Test::LevelStart() {
    CustomSceneManager::ChangeScene(NameOf(EnumSceneNames::Lobby), "Loading");
}

void TestBlockMaker::CreateBlock(int col, int row, const std::string& code) {
    if (!IsPlayersTurn()) {
        rt::LogWarning("The test block {0} waits for the player's turn", code);
        return;
    }
    if (TileSlot* slot = SlotForPlacing(col, row, code)) PlaceBlock(*slot, code);
}

void TestBlockMaker::CreateTileCover(int col, int row) {
    if (!IsPlayersTurn()) {
        rt::LogWarning("The test tile cover waits for the player's turn");
        return;
    }
    TileSlot* slot = SlotForPlacing(col, row, GameDefine::TILE_HIDE_COVER_CODE);
    if (!slot) return;
    // A floor tile that is already there is neither replaced nor doubled: the cover goes only on a
    // slot without one.
    if (slot->GetConnectedTile()) {
        rt::LogWarning("The slot at ({0},{1}) has a floor tile already", col, row);
        return;
    }
    slot->AddTile(TileFactory::Instance()->GetTileByName(GameDefine::TILE_HIDE_COVER_CODE));
}

void TestMain::Awake() {
    gameObject().Destroy();
}

void TimeTest::Start() {
    TimeManager::Add(kQuestKey, 100, 1, this);
}

void TimeTest::timeCallBack1(int time) {
    // The buffer is a member that each call uses again, so the text of the last call is cleared
    // first.
    timeStringBuilder.clear();
    if (text1) text1->text = TimeManager::parseHourMinSec(time, timeStringBuilder);
}

void TimeTest::timeCallBack2(int time) {
    if (text2) text2->text = std::to_string(time);
}

void BuildTestBlocksScene() {
    GlobalDataStorage& storage = *GlobalDataStorage::Instance();
    // A level already handed over is kept; only an empty storage is filled, with the player's
    // current level. This comes before BuildLevelScene so that the level is in place when the
    // board is built.
    if (!storage.loadLevelData) {
        storage.loadLevelData =
            DataManager::LevelData().GetLevelData(DataManager::UserInfo().GetCurrentGameLevel());
    }
    BuildLevelScene();

    rt::GameObject& root = ui::AddCanvas("TestBlocks", 20).gameObject();
    auto& test = root.Add<Test>();
    auto& maker = root.Add<TestBlockMaker>();
    // TestMain destroys the object it sits on, so it gets a child of its own. On the root it would
    // take the buttons and the other behaviours with it.
    root.CreateChild("TestMain").Add<TestMain>();
    auto& timer = root.Add<TimeTest>();
    timer.text1 = &ui::AddText(root, "Time1", {{-300, -330}, {300, 60}, ui::kTop}, "time 1", 40);
    timer.text2 = &ui::AddText(root, "Time2", {{300, -330}, {300, 60}, ui::kTop}, "time 2", 40);

    const struct {
        const char* name;
        const char* label;
        std::function<void()> action;
    } buttons[] = {
        {"TestUFO", "UFO", [&test] { test.CreateUFO(); }},
        {"TestRocket", "Rocket", [&test] { test.CreateRocket(); }},
        {"TestTNT", "TNT", [&test] { test.CreateTNT(); }},
        {"TestLevelStart", "Restart", [&test] { test.LevelStart(); }},
        {"MakerRocket", "R (2,2)", [&maker] { maker.CreateBlock(2, 2, GameDefine::ROCKET); }},
        {"MakerCover", "th (3,3)", [&maker] { maker.CreateTileCover(3, 3); }},
    };
    // Six buttons 180 apart run from -450 to 450, centred on 0, and a width of 170 leaves gaps of
    // 10. A further entry in the table needs a new start value to keep the row centred.
    float x = -450;
    for (const auto& [name, label, action] : buttons) {
        ui::AddButton(root, name, {{x, 330}, {170, 90}, ui::kBottom}, label, kButtonColor)
            .onClick.Add({&root, action});
        x += 180;
    }
}

void BuildLoadingScene() {
    rt::GameObject::Create("LoadingSceneManager").Add<LoadingSceneManager>();
}

}  // namespace lark::devtools
