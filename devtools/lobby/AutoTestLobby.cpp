/*
 * Builds the test lobby on one canvas and runs its three boxes: a small lobby that opens the level
 * start popup, a panel that sets up automatic play, and a picker that goes straight into a level.
 * All three fetch levels through FetchLevelInScene. The lobby and the panel put the answer into
 * the level cache and read it from there, while the picker stores it in GlobalDataStorage and
 * switches the scene at once. Automatic play takes the same last steps with a cached record, after
 * setting the flag that makes the level's Auto toggle start on.
 */
#include "devtools/lobby/AutoTestLobby.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <optional>

#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/level/GameLevelDataContainer.h"
#include "data/player/LifeSystem.h"
#include "devtools/cheat/IngameCheat.h"
#include "devtools/toolsserver/ToolsServerClient.h"
#include "framework/popup/PopupManager.h"
#include "framework/popup/PopupTemplates.h"
#include "framework/scene/CustomSceneManager.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/BackButtonHandler.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/episode/UIEpisodeDataContainer.h"
#include "lobby/episode/select/UIEpisodeSelectWindow.h"
#include "lobby/popups/LevelStartPopup.h"
#include "lobby/popups/LifePopups.h"
#include "lobby/popups/LobbyPopupTemplates.h"
#include "lobby/popups/OptionPopup.h"
#include "lobby/start/LoginScene.h"
#include "platform/json/Json.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "runtime/time/Clock.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Text.h"
#include "runtime/core/World.h"
#include "services/analytics/AppEventManager.h"

namespace lark::devtools {
namespace {

namespace ui = rt::ui;

constexpr int kStarterPackFromLevel = 24;
constexpr rt::Color kBackground{0.14f, 0.16f, 0.24f};
constexpr rt::Color kSectionColor{0.22f, 0.26f, 0.4f};
constexpr rt::Color kButtonColor{0.3f, 0.5f, 0.75f};
constexpr rt::Color kPlayColor{0.16f, 0.62f, 0.36f};
constexpr int kPickerColumns = 10;
constexpr rt::Vec2 kPickerCell{92, 54};
constexpr float kPickerGap = 8;

// Nullopt for an empty text, for trailing characters such as "7x" and for a number beyond int, so
// callers can leave their old value alone.
std::optional<int> WholeNumber(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// The clock's UTC time turned into the device's local calendar, 1 to 31. localtime_r fills the
// local struct and not a buffer shared with other callers.
int DayOfMonth() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(rt::Clock::Current().UtcNow());
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_mday;
}

// The cached record of the level, without the store's error line for one it does not hold.
std::shared_ptr<LevelData> CachedLevel(int level) {
    const GameLevelDataContainer& store = DataManager::LevelData();
    // A level counts as held if it is the last one downloaded or lies between the stored bounds,
    // both included. Anything else gives null without asking the store.
    const bool fetched =
        store.lastDownloadedLevelData && store.lastDownloadedLevelData->gid == level;
    const bool stored = level >= store.minLevelStored() && level <= store.maxLevelStored();
    return fetched || stored ? store.GetLevelData(level) : nullptr;
}

void KeepInLevelCache(std::shared_ptr<LevelData> level) {
    // The log line must come first: the next line moves the pointer away, and reading gid after
    // that would go through an empty one.
    rt::Log("Level {0} from the tools server is in the level cache", level->gid);
    DataManager::LevelData().UpdateLevelData(std::move(level));
}

rt::InputField& AddField(rt::GameObject& parent, const std::string& name, const ui::Frame& frame,
                         const std::string& placeholder) {
    auto& field = ui::AddRect(parent, name, frame).Add<rt::InputField>();
    field.placeholder = placeholder;
    field.digitsOnly = true;
    field.style.fontSize = 40;
    return field;
}

}  // namespace

void LobbySceneAutoTest::OnOpenEpisodeSelect() {
    // Created and initialised on the first call, then kept in the field.
    if (!episodeSelectWindow) {
        episodeSelectWindow = &CreateEpisodeSelectWindow(gameObject());
        episodeSelectWindow->Init();
    }
    rt::Log("OnOpenEpisodeSelect");
}

void LobbySceneAutoTest::SwitchEpisode(int episodeNo, int episodeSubNo, bool /*isUserSelected*/) {
    if (!episodeDataContainer) {
        return rt::LogError("The test lobby has no episode screen to load episode {0}-{1} into",
                            episodeNo, episodeSubNo);
    }
    // The callback holds a Ref and tests it, so a lobby that is gone by the time the episode has
    // loaded is simply skipped.
    episodeDataContainer->LoadEpsodeData(
        episodeNo, episodeSubNo, nullptr,
        [self = rt::Ref<LobbySceneAutoTest>(this)](bool) {
            if (self) self->OnEpisodeLoadDone();
        },
        false);
}

void LobbySceneAutoTest::OnEpisodeLoadDone() {
    // The title is there for the first load after the start. Destroying it also means that a later
    // episode load doesn't find it, so the funnel event isn't sent again for it.
    if (LoginScene* title = rt::World::Current().Find<LoginScene>()) {
        UILoadingBlocker::Instance()->CloseLoadingBlocker();
        AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("03. Loading Resources Finished");
        title->gameObject().Destroy();
    }
    if (episodeSelectWindow && episodeSelectWindow->IsOpen()) episodeSelectWindow->OnClose();
}

void LobbySceneAutoTest::Start() {
    BackButtonHandler::Instance()->StartBackButtonEvent();
    UILoadingBlocker::Instance()->CloseLoadingBlocker();  // The title's.
    // Set before the steps below, since both the fetch and the starter pack's test work from this
    // level.
    shownLevel_ = DataManager::UserInfo().GetCurrentGameLevel();
    if (playLevelNo) playLevelNo->text = std::to_string(shownLevel_);
    LoadGameData(shownLevel_);
    // The life system gets the player's data before it is asked to bring it up to date.
    LifeSystem::Instance()->Init(DataManager::UserInfo().lifeData);
    LifeSystem::Instance()->UpdateLifeInfo();
    ApplySoundOptions();  // The title music, when the player has it on.
    CheckStarterPack();
}

void LobbySceneAutoTest::LoadGameData(int level) {
    FetchLevelInScene(level, false, {this, KeepInLevelCache});
}

// Offers the pack if it wasn't closed on this day, isn't bought, and fewer than two tries were
// made this session. On top of that the player needs level 24 or a bought move: level 10 with
// boughtMove at 1 qualifies, level 10 without it doesn't. Start calls this, and so does the
// Starter pack button, under the same conditions.
void LobbySceneAutoTest::CheckStarterPack() {
    const UserStatisticInfo& statistics = DataManager::StatisticInfo();
    // The day of the month alone: the same day of another month counts as the day of the close.
    const bool offer = statistics.starter_back_last_close_day != DayOfMonth() &&
                       statistics.boughtStartPack != 1 &&
                       statistics.level_try_all_count_this_session < 2 &&
                       (shownLevel_ >= kStarterPackFromLevel || statistics.boughtMove == 1);
    if (offer) PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpStaterPack);
}

void LobbySceneAutoTest::OnLevelStart() {
    rt::Log("Level start");
    BackButtonHandler::Instance()->ExecuteAll();
    // With a life to spend, the level popup opens directly. Otherwise the bonus popup comes first,
    // and closing it opens the level popup.
    if (LifeSystem::Instance()->IsAbleToStartGame()) return ShowLevelStartPopup();
    auto* bonus =
        PopupManager::Instance()->ShowPopup<BonusLifePopup>(&PopupLibrary::BonusLifePopup, true);
    if (bonus) bonus->SetPopupClosedAction({this, &LobbySceneAutoTest::ShowLevelStartPopup});
}

void LobbySceneAutoTest::ShowLevelStartPopup() {
    auto* popup =
        PopupManager::Instance()->ShowPopup<LevelStartPopup>(&PopupLibrary::LevelStartPopup, true);
    if (!popup) return;
    // The level shown, which the tools server's copy stands for once it has come.
    if (std::shared_ptr<LevelData> record = CachedLevel(shownLevel_)) {
        popup->SetData(std::move(record));
    } else {
        popup->SetData(shownLevel_);
    }
}

void TestIntro::Start() {
    if (txtLoading) txtLoading->text = kWaiting;
    // A static flag, so it outlasts this scene and tells later ones where the player came from.
    CustomSceneManager::IS_FROM_TEST_LOBBY = true;
    CreateLevelButton();
}

void TestIntro::GoLevel() {
    if (!inputLevel) return;
    const std::optional<int> level = WholeNumber(inputLevel->text());
    // The Go button ignores 0 and anything that isn't a number. EndInputLevel differs: there 0
    // loads level 1.
    if (level && *level != 0) LoadGameData(*level);
}

void TestIntro::EndInputLevel(const std::string& level) {
    const std::optional<int> number = WholeNumber(level);
    if (number) LoadGameData(*number == 0 ? 1 : *number);
}

// Asks for the level and, when it arrives, enters it without the start popup. The handler belongs
// to this object, and the text changes to the loading one just when the request was really sent.
void TestIntro::LoadGameData(int level) {
    const bool sent = FetchLevelInScene(
        level, true, {this, [](std::shared_ptr<LevelData> record) {
                          rt::Log("The tools server's level: {0}",
                                  ServerTextForLog(platform::json::Write(*record)));
                          // The record and the intro flag have to be in place before the scene
                          // switch, which comes last for that reason.
                          GlobalDataStorage::Instance()->loadLevelData = record;
                          // Straight into the level, past the intro.
                          UILoadingBlocker::Instance()->IsGameStartEffectEnd = true;
                          SceneController::SwitchScene(EnumSceneNames::Ingame);
                      }});
    if (sent && txtLoading) txtLoading->text = kLoading;
}

void TestIntro::ShowStaterPackPopUp() {
    PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpStaterPack);
}

void TestIntro::CreateLevelButton() {
    if (!levelButtonContainer) return;
    for (int level = 1; level <= kLevelButtons; ++level) {
        const int index = level - 1;
        // Ten columns centred on the container, at steps of 92 + 8 = 100 across and 54 + 8 = 62
        // down. Level 1 sits at x = (0 - 4.5) * 100 = -450, level 10 at 450, and level 11 starts
        // the second row at x = -450, y = -62.
        const rt::Vec2 at{
            (index % kPickerColumns - (kPickerColumns - 1) / 2.0f) * (kPickerCell.x + kPickerGap),
            -(index / kPickerColumns) * (kPickerCell.y + kPickerGap)};
        rt::Button& button =
            ui::AddButton(*levelButtonContainer, rt::Format("Level{0}", level),
                          {at, kPickerCell, ui::kTop}, std::to_string(level), kButtonColor);
        button.gameObject().localScale = {1, 1, 1};
        rt::Text* label = button.gameObject().GetInChildren<rt::Text>();
        label->style.fontSize = 34;
        // The click reads the level from the caption at that moment, not from the loop, so a
        // changed caption changes the level that is loaded. The Ref covers a label that is gone.
        button.onClick.Add({this, [this, label = rt::Ref<rt::Text>(label)] {
                                if (!label) return;
                                if (const auto level = WholeNumber(label->text))
                                    LoadGameData(*level);
                            }});
    }
}

void TestIntro::BezierMoveTest() {
    if (moveTest) moveTest->SetPosition({0, 0, 0});
}

void AutoTestPanel::Start() {
    GlobalDataStorage& settings = *GlobalDataStorage::Instance();
    // Ties each field to its handler and to the value it shows first. The values live in
    // GlobalDataStorage, so what was typed earlier shows again when the panel is rebuilt.
    const struct {
        rt::InputField* field;
        void (AutoTestPanel::*handler)(const std::string&);
        int value;
    } fields[] = {
        {txtStartLevel.get(), &AutoTestPanel::OnInputStartLevel, settings.AutoPlayStartLevel},
        {txtEndLevel.get(), &AutoTestPanel::OnInputEndLevel, settings.AutoPlayEndLevel},
        {txtRepeatCount.get(), &AutoTestPanel::OnInputRepeatCount, settings.AutoPlayRepeatCount},
        {inputTimeScale.get(), &AutoTestPanel::OnInputTimeScale, settings.AutoPlayTimeScale}};
    for (const auto& [field, handler, value] : fields) {
        if (!field) continue;
        field->onEndEdit.Add({this, handler});
        field->SetText(std::to_string(value));
    }
}

void AutoTestPanel::OnInputStartLevel(const std::string& value) {
    // A text that isn't a whole number leaves the setting as it was. The other three handlers work
    // the same way.
    if (const auto number = WholeNumber(value))
        GlobalDataStorage::Instance()->AutoPlayStartLevel = *number;
}

void AutoTestPanel::OnInputEndLevel(const std::string& value) {
    if (const auto number = WholeNumber(value))
        GlobalDataStorage::Instance()->AutoPlayEndLevel = *number;
}

void AutoTestPanel::OnInputRepeatCount(const std::string& value) {
    if (const auto number = WholeNumber(value)) {
        GlobalDataStorage::Instance()->AutoPlayRepeatCount = *number;
    }
}

// The speed is a whole number here: "2" is taken, "1.5" is not.
void AutoTestPanel::OnInputTimeScale(const std::string& value) {
    if (const auto number = WholeNumber(value))
        GlobalDataStorage::Instance()->AutoPlayTimeScale = *number;
}

void AutoTestPanel::LoadGameData(int level) {
    FetchLevelInScene(level, false, {this, KeepInLevelCache});
}

// Works from the stored settings and not from the texts in the fields, so a value counts once its
// field's edit has ended.
void AutoTestPanel::StartAutoPlay() {
    GlobalDataStorage& settings = *GlobalDataStorage::Instance();
    rt::Clock::Current().timeScale = static_cast<float>(settings.AutoPlayTimeScale);
    const int level = settings.AutoPlayStartLevel;
    LoadGameData(level);
    // Read directly after the request, without waiting for its callback: what counts is what the
    // cache holds at this moment. If it holds nothing for the level, neither the flag nor the
    // scene is touched.
    std::shared_ptr<LevelData> record = CachedLevel(level);
    if (!record) {
        rt::LogError("Level {0} is not in the level cache: the automatic play does not start",
                     level);
        return;
    }
    // Record first, then the flag, then the switch. The toggle of the new level reads the flag in
    // its Start and clears it, so it must be set by then.
    settings.loadLevelData = std::move(record);
    AutoPlayToggle::StartsOn() = true;
    SceneController::SwitchScene(EnumSceneNames::Ingame);
}

void BuildAutoTestLobby() {
    // The popups are registered before any behaviour is added, because the lobby's Start may
    // already show one.
    RegisterLobbyPopups(CreatePopupLibrary());
    rt::GameObject& root = ui::AddCanvas("LobbyAutoTest").gameObject();
    ui::AddPanel(root, "Background", {.size = {4000, 4000}}, kBackground, 0);

    rt::GameObject& lobbyBox =
        ui::AddPanel(root, "AutoTestLobby", {{0, -150}, {1040, 240}, ui::kTop}, kSectionColor, 30)
            .gameObject();
    auto& lobby = lobbyBox.Add<LobbySceneAutoTest>();
    ui::AddText(lobbyBox, "Caption", {{-380, 60}, {240, 60}}, "LEVEL", 40);
    // The fields of the three behaviours are filled after Add, so their Start has to run later
    // than this wiring. Start skips a field that is null, and a lobby without this text would show
    // no level number.
    lobby.playLevelNo = &ui::AddText(lobbyBox, "PlayLevelNo", {{-380, -30}, {240, 100}}, "", 80);
    ui::AddButton(lobbyBox, "LevelStart", {{0, 0}, {360, 160}}, "Level start", kPlayColor)
        .onClick.Add({&lobby, &LobbySceneAutoTest::OnLevelStart});
    ui::AddButton(lobbyBox, "StarterPack", {{370, 0}, {260, 160}}, "Starter pack", kButtonColor)
        .onClick.Add({&lobby, &LobbySceneAutoTest::CheckStarterPack});

    rt::GameObject& autoBox =
        ui::AddPanel(root, "AutoTestPanel", {{0, -560}, {1040, 320}, ui::kTop}, kSectionColor, 30)
            .gameObject();
    auto& panel = autoBox.Add<AutoTestPanel>();
    const char* captions[] = {"Start", "End", "Repeat", "Speed"};
    // Runs parallel to the captions: the same index gives the caption and the field it belongs to,
    // so the two arrays must keep one order.
    rt::Ref<rt::InputField>* targets[] = {&panel.txtStartLevel, &panel.txtEndLevel,
                                          &panel.txtRepeatCount, &panel.inputTimeScale};
    for (int i = 0; i < 4; ++i) {
        // Four columns 200 apart from -390 to 210, which leaves the right end of the box to the
        // Auto play button at 400.
        const float x = -390 + i * 200;
        ui::AddText(autoBox, rt::Format("{0}Caption", captions[i]), {{x, 100}, {190, 60}},
                    captions[i], 38);
        *targets[i] = &AddField(autoBox, rt::Format("{0}Field", captions[i]), {{x, 20}, {180, 90}},
                                captions[i]);
    }
    ui::AddButton(autoBox, "StartAutoPlay", {{400, 60}, {220, 170}}, "Auto play", kPlayColor)
        .onClick.Add({&panel, &AutoTestPanel::StartAutoPlay});

    rt::GameObject& pickerBox =
        ui::AddPanel(root, "TestIntro", {{0, -1320}, {1040, 1160}, ui::kTop}, kSectionColor, 30)
            .gameObject();
    auto& picker = pickerBox.Add<TestIntro>();
    picker.txtLoading = &ui::AddText(pickerBox, "Loading", {{-380, 530}, {240, 70}}, "", 44);
    picker.inputLevel = &AddField(pickerBox, "InputLevel", {{-60, 530}, {300, 90}}, "level");
    ui::AddButton(pickerBox, "GoLevel", {{240, 530}, {220, 90}}, "Go", kPlayColor)
        .onClick.Add({&picker, &TestIntro::GoLevel});
    // Ten buttons of 92 with nine gaps of 8 take 992, which fits this width of 1000.
    // TestIntro::Start makes no buttons without the container, so it must be set before that runs.
    picker.levelButtonContainer =
        &ui::AddRect(pickerBox, "LevelButtons", {{0, -620}, {1000, 1000}, ui::kTop});
    picker.moveTest = &rt::GameObject::Create("MoveTest");
}

}  // namespace lark::devtools
