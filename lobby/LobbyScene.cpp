/*
 * Runs the lobby's level start, extra level and episode switching, and builds the scene's whole
 * object tree in code. RegisterLobbyScene hands BuildLobbyScene to the scene registry; the builder
 * creates popups, backdrops, map, bars and buttons and joins them through pointers and callbacks.
 * On entry the player's stored level record goes into GlobalDataStorage at once and is replaced if
 * the server's answer still fits. The extra level has to pass a check for lives and a check for
 * stored levels, and each of them can lead back to it once its obstacle is gone.
 */
#include "lobby/LobbyScene.h"

#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/GlobalFunctions.h"
#include "data/config/GameOptionInfo.h"
#include "data/player/LifeSystem.h"
#include "framework/core/DevHooks.h"
#include "framework/popup/ErrorPopup.h"
#include "framework/popup/PopupManager.h"
#include "framework/popup/PopupTemplates.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/BackButtonHandler.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/InitialPopUpSequenceController.h"
#include "lobby/LobbyManager.h"
#include "lobby/effects/ParticlePoolManager.h"
#include "lobby/episode/EpisodeRewardPopup.h"
#include "lobby/episode/EpisodeScreen.h"
#include "lobby/episode/EpisodeSeams.h"
#include "lobby/episode/cutscene/UICutscene.h"
#include "lobby/episode/select/UIEpisodeSelectWindow.h"
#include "lobby/map/Stage.h"
#include "lobby/map/StageTheme.h"
#include "lobby/map/ThemeTurningPoint.h"
#include "lobby/map/UIStageListController.h"
#include "lobby/popups/LevelStartPopup.h"
#include "lobby/popups/LifePopups.h"
#include "lobby/popups/LobbyAlerts.h"
#include "lobby/popups/LobbyPopupTemplates.h"
#include "lobby/popups/PopUpRandomLevelStart.h"
#include "lobby/shop/ShopTemplates.h"
#include "lobby/topbar/UILifeTimer.h"
#include "lobby/topbar/UILobbyMain.h"
#include "lobby/topbar/UILobbyTop.h"
#include "lobby/topbar/UITopUIGroupInfo.h"
#include "lobby/tutorial/Tutorial_FirstSlot.h"
#include "lobby/tutorial/TutorialManager.h"
#include "lobby/tutorial/TutorialObjectTag.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/core/Format.h"
#include "runtime/core/Scenes.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/ScrollView.h"
#include "services/ads/GoogleMobileAdsManager.h"
#include "services/analytics/AppEventManager.h"

namespace lark {

void LobbyScene::Start() {
    BackButtonHandler::Instance()->StartBackButtonEvent();
    UILoadingBlocker::Instance()->CloseLoadingBlocker();  // The login's, or the level's way out.
    if (playLevelNo) {
        playLevelNo->text = std::to_string(DataManager::UserInfo().GetCurrentGameLevel());
    }
    PrepareLevelData();
    // Bound again at every entry, so the lobby counts the lives of the record it shows.
    LifeSystem::Instance()->Init(DataManager::UserInfo().lifeData);
    // Comes after Init, so that the update works on the record just bound.
    LifeSystem::Instance()->UpdateLifeInfo();
    // The timer starts at every entry, not only after a login.
    if (UITopUIGroupInfo* bar = UITopUIGroupInfo::Find()) bar->InitTopUI();
    if (UILobbyMain* bars = UILobbyMain::Instance()) bars->ShowObjects(true);
}

// Uses the stored record at once, so the lobby need not wait for the server, then asks for a fresh
// one. preparedLevel_ remembers which record this method put into the shared storage; the answer
// is accepted only while that same record is still there.
void LobbyScene::PrepareLevelData() {
    const int level = DataManager::UserInfo().GetCurrentGameLevel();
    // Null when the store does not hold the level. It is kept even then, because the late answer
    // compares the storage with this pointer.
    preparedLevel_ = DataManager::LevelData().GetLevelData(level);
    GlobalDataStorage::Instance()->loadLevelData = preparedLevel_;
    const auto onLoaded = [this](std::shared_ptr<LevelData> record) {
        GlobalDataStorage& storage = *GlobalDataStorage::Instance();
        // A level start under way has handed over its own record by now; a late answer keeps
        // out of its way.
        if (SceneController::IsSwitching() || storage.loadLevelData != preparedLevel_) return;
        // Copied before the next line moves record away and leaves it empty. Both pointers then
        // name the same record again, which keeps the comparison above valid.
        preparedLevel_ = record;
        storage.loadLevelData = std::move(record);
        rt::Log("Load Success");
    };
    NetworkMessageFunctions::Net_LoadLevel({this, onLoaded}, DataManager::GetVLUID(), level);
}

void LobbyScene::OnStartButton() {
    // With every level cleared there is no next level to offer, so the alert takes the place of
    // the start popup.
    if (DataManager::UserInfo().IsMaxLevelCleared()) return PopUpMaxLevelAlert();
    auto* popup =
        PopupManager::Instance()->ShowPopup<LevelStartPopup>(&PopupLibrary::LevelStartPopup);
    if (!popup) return;
    const int level = DataManager::UserInfo().GetCurrentGameLevel();
    // The popup accepts a full record or a bare level number. The number is the fallback for a
    // level that the store does not hold.
    if (std::shared_ptr<LevelData> record = DataManager::LevelData().GetLevelData(level)) {
        popup->SetData(std::move(record));
    } else {
        popup->SetData(level);
    }
}

void LobbyScene::PopUpMaxLevelAlert() {
    // The lark:: prefix is needed: inside this class the plain name finds the method, not the
    // popup type.
    auto* alert = PopupManager::Instance()->ShowPopup<lark::PopUpMaxLevelAlert>(
        &PopupLibrary::PopUpMaxLevelAlert, true);
    if (!alert) return;
    // The handler holds the alert through a Ref and tests it, so it does not read a popup that is
    // already gone. IsPlay separates a request to play from a plain close.
    alert->SetPopupClosedAction({this, [this, alert = rt::Ref<lark::PopUpMaxLevelAlert>(alert)] {
                                     if (alert && alert->IsPlay) OnRandomLevelStart();
                                 }});
}

void LobbyScene::OnRandomLevelStart() {
    // Reported before the checks, so taps that end at the lives popup or the level download are
    // counted too.
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::LevelStart);
    if (!LifeSystem::Instance()->IsAbleToStartGame()) return ShowLifePopup();
    const GameLevelDataContainer& store = DataManager::LevelData();
    // A negative bound means that no range of levels is stored to draw from. RequestAllLevel then
    // opens the popup itself when it is done, so this method stops here.
    if (store.minLevelStored() < 0 || store.maxLevelStored() < 0) return RequestAllLevel();
    // The back handlers run before the new popup opens, in the same order as at the end of
    // RequestAllLevel.
    BackButtonHandler::Instance()->ExecuteAll();
    ShowExtraLevelPopup();
}

void LobbyScene::ShowExtraLevelPopup() {
    PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpRandomLevelStart, true);
}

void LobbyScene::ShowLifePopup() {
    // The prefix selects the free function. Without it the name would find this method, which
    // takes no argument. Handing over onWhenLifeGets closes the loop back to the extra level.
    lark::ShowLifePopup({this, &LobbyScene::onWhenLifeGets});
}

// Tests the lives again, because the popup can end without the player having gained one. It then
// goes through OnRandomLevelStart rather than straight to the popup, so the check for stored
// levels still applies.
void LobbyScene::onWhenLifeGets() {
    // The player came for the extra level, so that is where the new lives lead.
    if (LifeSystem::Instance()->IsAbleToStartGame()) OnRandomLevelStart();
}

void LobbyScene::OnOpenEpisodeSelect() {
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::Episode);
    BackButtonHandler::Instance()->ExecuteAll();
    // A hook filled in by ConnectEpisodeScreen. It opens nothing while there is no episode
    // progress.
    EpisodeSeams::OpenEpisodeSelect();
    rt::Log("OnOpenEpisodeSelect");
}

void LobbyScene::SwitchEpisode(int nEpisodeNo, int nEpisodeSubNo, bool isUserSwitch) {
    if (EpisodeHome* home = EpisodeHome::Instance())
        home->SwitchEpisode(nEpisodeNo, nEpisodeSubNo, isUserSwitch);
}

void LobbyScene::ShowStartButtonArrow(bool show) {
    if (startButtonArrow) startButtonArrow->SetActive(show);
}

// Fetches levels for the extra level and then opens its popup. The blocker stays up until finish
// runs, either from the store's callback or directly at the end of this method when the store had
// nothing to ask for.
void LobbyScene::RequestAllLevel() {
    if (GlobalFunctions::IsOffline()) {
        PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpConnectionLost, true);
        return;
    }
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    // Captured by copy in the callback below, so it still exists when the answer arrives after
    // this method has returned.
    const auto finish = [this] {
        UILoadingBlocker::Instance()->CloseLoadingBlocker();
        // Tests what the store holds now rather than a result of the request, so both ways into
        // finish are judged alike.
        if (DataManager::LevelData().minLevelStored() < 0) {
            // Still nothing to draw from: say so rather than show an empty popup.
            auto* notice =
                PopupManager::Instance()->ShowPopup<ErrorPopup>(&PopupLibrary::ErrorPopup, true);
            if (notice) notice->SetErrorMessage("No levels could be loaded. Try again later.");
            return;
        }
        BackButtonHandler::Instance()->ExecuteAll();
        ShowExtraLevelPopup();
    };
    // The store calls back only when it asked the server; otherwise the token is dropped at once.
    auto asked = std::make_shared<bool>(true);
    // Levels are asked for from 1 upwards, even if the record holds a lower number.
    const int current = std::max(1, DataManager::UserInfo().GetCurrentGameLevel());
    // The upper end is never below the lower one: for a player on level 5 and a store whose
    // MaxLevel is 0, the range is 5 to 5 and not 5 to 0.
    DataManager::LevelData().CheckAndUpdateLevelDataFrom(
        GameOptionInfo::GameLevelVersion, current,
        std::max(current, DataManager::LevelData().MaxLevel()),
        {this, [finish, asked] { finish(); }});
    // A count of 1 means that only the local variable still holds the token: the store has let go
    // of the callback, and nothing else would lower the blocker. While a request is pending, the
    // kept callback holds a second reference, the count is at least 2, and the answer calls
    // finish.
    if (asked.use_count() == 1) finish();
}

namespace {

constexpr int kTopBarOrder = 10;
constexpr float kTopBarHeight = 170;
constexpr float kBottomBarHeight = 240;
// The bar reaches down under the banner; its buttons stay above it.
constexpr float kBottomHeight = kBottomBarHeight + BannerAD::kHeight;
// Moves the buttons from the middle of the whole bar to the middle of the part above the banner.
// With a banner 100 high the bar would be 340 high with its middle at 170; the free part runs from
// 100 to 340 with its middle at 220, which is 50 higher, half the banner.
constexpr float kButtonsAbove = BannerAD::kHeight / 2;
constexpr float kSunSize = 240;
constexpr rt::Color kBarColor{0.12f, 0.14f, 0.26f, 0.92f};
constexpr rt::Color kHeartColor{0.92f, 0.3f, 0.4f};
constexpr rt::Color kCoinColor{0.98f, 0.8f, 0.25f};
constexpr rt::Color kJewelColor{0.35f, 0.8f, 0.95f};
constexpr rt::Color kExtraColor{0.62f, 0.36f, 0.85f};
constexpr rt::Color kSmallButtonColor{0.3f, 0.36f, 0.62f};

// x is the middle of the icon, and the number sits 95 to its right: the hearts at -480 have their
// number at -385. The text is returned so that the caller can keep it and update it.
rt::Text& AddCounter(rt::GameObject& bar, const char* name, float x, rt::Color color) {
    rt::Image& icon =
        rt::ui::AddImage(bar, rt::Format("{0}Icon", name), {{x, 0}, {90, 90}}, {"", "disc"});
    icon.color = color;
    return rt::ui::AddText(bar, name, {{x + 95, 0}, {110, 80}}, "0", 52);
}

UITopUIGroupInfo& BuildTopBar() {
    // A canvas of its own, not a child of the lobby's root. Fading or blocking the root through
    // its CanvasGroup therefore does not reach this bar.
    rt::GameObject& canvas = rt::ui::AddCanvas("TopBar", kTopBarOrder).gameObject();
    // Anchored to the top edge and moved down by half its height, so the bar's upper edge meets
    // the screen's: 170 high, its middle lies at -85.
    rt::GameObject& anchor = rt::ui::AddRect(canvas, "TopAnchor",
                                             {.position = {0, -kTopBarHeight / 2},
                                              .size = {1080, kTopBarHeight},
                                              .anchor = rt::ui::kTop});
    auto& bar = anchor.Add<UITopUIGroupInfo>();
    rt::GameObject& top =
        rt::ui::AddPanel(anchor, "TopObjects", {.size = {1080, kTopBarHeight}}, kBarColor, 0)
            .gameObject();
    bar.topObjects = &top;
    bar.heartCount = &AddCounter(top, "Hearts", -480, kHeartColor);
    auto& timer = top.Add<UILifeTimer>();
    // The timer and the bar share this one text, so a change made through either shows in the same
    // place.
    timer.textLifeCount = bar.heartCount;
    timer.textTime = &rt::ui::AddText(top, "LifeTime", {{-250, 0}, {170, 70}}, "", 46);
    rt::Button& addLife =
        rt::ui::AddButton(top, "AddLife", {{-430, -50}, {60, 60}}, "+", kHeartColor);
    addLife.onClick.Add({&timer, &UILifeTimer::OnAddLifeButton});
    timer.addLifeButtonObject = &addLife.gameObject();
    // Centred on the heart icon at -480 and smaller than it, 60 against 90, so the two overlap on
    // purpose.
    rt::Image& unlimited = rt::ui::AddImage(top, "Unlimited", {{-480, 0}, {60, 60}}, {"", "star"});
    timer.unlimitedIcon = &unlimited.gameObject();
    bar.lifeTimer = &timer;
    bar.coinCount = &AddCounter(top, "Coins", -110, kCoinColor);
    bar.cashCount = &AddCounter(top, "Jewels", 120, kJewelColor);
    // A tap area from x 67 to 267, laid over the jewel icon at 120 and its number at 215. It ends
    // before the shop button, which begins at 300.
    rt::GameObject& jewels = rt::ui::AddRect(top, "JewelCounter", {{167, 0}, {200, 100}});
    auto& counter = jewels.Add<UILobbyTop>();
    jewels.Add<rt::TapArea>().onTap.Add(
        {&counter, [&counter](const rt::PointerEvent&) { counter.OpenJewelStore(); }});
    rt::Button& shop = rt::ui::AddButton(top, "JewelShop", {{340, 0}, {80, 80}}, "+", kJewelColor);
    shop.onClick.Add({&bar, &UITopUIGroupInfo::OnOpenJewelShop});
    rt::Button& option =
        rt::ui::AddButton(top, "Option", {{460, 0}, {120, 110}}, "=", kSmallButtonColor);
    option.onClick.Add({&bar, &UITopUIGroupInfo::OnOptionButton});
    bar.buttons = {&addLife, &shop, &option};
    bar.goOptionButton = {&option.gameObject(), &shop.gameObject()};
    AddCoinCollectEffectTarget(bar);
    return bar;
}

// The episode screen plays its cut-scenes in the cut-scene window, opens the picker and starts the
// first-slot tutorial of the lobby.
void ConnectEpisodeScreen(rt::GameObject& root, LobbyScene& lobby) {
    // The hooks set below are stored in EpisodeSeams and can be called long after this function
    // returns. They therefore hold Refs and test them before use instead of keeping plain
    // references to the windows or the lobby.
    const rt::Ref<UICutscene> cutscenes(&CreateCutsceneWindow(root));
    const rt::Ref<UIEpisodeSelectWindow> picker(&CreateEpisodeSelectWindow(root));
    TutorialManager& tutorial = TutorialManager::Create(&root);
    tutorial.FirstSlot().showStartButtonArrow = [target = rt::Ref<LobbyScene>(&lobby)](bool show) {
        if (target) target->ShowStartButtonArrow(show);
    };
    EpisodeSeams::PlayCutscene = [cutscenes](const CutsceneDataContainer& cutscene,
                                             std::function<void()> onEnd) {
        // A cut-scene the window does not open ends at once.
        if (!cutscenes || !cutscenes->PlayCutscene(cutscene, onEnd)) onEnd();
    };
    EpisodeSeams::OpenEpisodeSelect = [picker, target = rt::Ref<LobbyScene>(&lobby)] {
        if (!picker || !DataManager::HasEpisodeProgress()) return;
        picker->OpenEpisodeSelectWindow(
            DataManager::EpisodeProgress().episodeProgressInfo,
            [target](int episodeNo, int episodeSubNo, bool isUserSelected) {
                if (target) target->SwitchEpisode(episodeNo, episodeSubNo, isUserSelected);
            });
    };
    // Closing is asked for only while the picker is open, so a caller need not know its state.
    EpisodeSeams::CloseEpisodeSelect = [picker] {
        if (picker && picker->IsOpen()) picker->OnClose();
    };
    // The manager is looked up at each call rather than captured, so the call does nothing when
    // there is none. The tutorial has to be created before it is started.
    EpisodeSeams::StartLobbyTutorial = [] {
        if (TutorialManager* manager = TutorialManager::Instance()) {
            manager->CreateTutorial(Enum_TutorialCode::FirstSlot);
            manager->TutorialStart(Enum_TutorialCode::FirstSlot, nullptr);
        }
    };
    EpisodeSeams::IsTutorialInProgress = [] {
        const TutorialManager* manager = TutorialManager::Instance();
        return manager && manager->IsTutorialInProgress();
    };
    // The code arrives as a plain int and is cast unchecked, so callers must pass the numeric
    // value of an Enum_TutorialCode.
    EpisodeSeams::MoveNextStep = [](int code) {
        if (TutorialManager* manager = TutorialManager::Instance())
            manager->MoveNextStep(static_cast<Enum_TutorialCode>(code));
    };
}

// Later parts take pointers to earlier ones, which fixes much of the order: backdrops and map come
// before the turning point, the top bar before UILobbyMain, the episode screen before the home
// button, and the stage list before LobbyManager.
void BuildLobbyScene() {
    namespace ui = rt::ui;
    PopupLibrary& library = CreatePopupLibrary();
    RegisterLobbyPopups(library);
    RegisterEpisodeRewardPopup(library);

    rt::GameObject& root = ui::AddCanvas("Lobby").gameObject();
    auto& group = root.Add<rt::CanvasGroup>();
    // The background of the stage in view, the one it cross-fades from, and the blurred one of
    // a stage ahead of the player, each over the whole screen.
    ThemeBackdrop& behind = AddThemeBackdrop(root, "BackgroundBehind", kSunSize, kBottomHeight);
    behind.gameObject().SetActive(false);
    auto& themes = root.Add<ThemeManager>();
    themes.BGLobby = &AddThemeBackdrop(root, "Background", kSunSize, kBottomHeight);
    themes.BGBlur = &AddThemeBackdrop(root, "BackgroundBlur", kSunSize, kBottomHeight);
    themes.BGBlur->gameObject().SetActive(false);

    // Between the bars, so that no ball lies behind them.
    rt::GameObject& map = ui::AddRect(root, "Map", {});
    auto& mapRect = *map.Get<rt::RectTransform>();
    mapRect.Stretch();
    // Shrinks the stretched map by both bars and then shifts it by half their difference. With a
    // bottom bar of 340 and a top bar of 170 it loses 510 and moves up 85, so its edges meet the
    // two bars exactly. A change to one line needs the matching change to the other.
    mapRect.sizeDelta = {0, -(kTopBarHeight + kBottomHeight)};
    mapRect.SetAnchoredPosition({0, (kBottomHeight - kTopBarHeight) / 2});
    auto& list = map.Add<rt::ScrollView>();
    list.cellHeight = StageItemHeight();
    list.buildCell = BuildStageItem;
    // Relies on BuildStageItem putting a Stage on each cell; the two functions have to stay in
    // step.
    list.fillCell = [](rt::GameObject& cell, int index) { cell.Get<Stage>()->onUpdateItem(index); };
    auto& stages = map.Add<UIStageListController>();
    stages.vScrollView = &list;

    // Uses the same vertical shift as the map, so this 40-high band lies across the middle of the
    // map area.
    rt::GameObject& band =
        ui::AddRect(root, "ThemeTurningPoint",
                    {.position = {0, (kBottomHeight - kTopBarHeight) / 2}, .size = {1080, 40}});
    auto& turningPoint = band.Add<ThemeTurningPoint>();
    // These are the same backdrop objects that ThemeManager uses, not copies, so both components
    // act on one set of pictures.
    turningPoint.hideTargetBG = &behind;
    turningPoint.showTargetBG = themes.BGLobby;
    turningPoint.blurImage = themes.BGBlur;
    turningPoint.stageScroller = &stages;

    EpisodeHome& home = BuildEpisodeScreen(root, map);
    ui::AddRect(root, "ParticlePool", {}).Add<ParticlePoolManager>();

    UITopUIGroupInfo& top = BuildTopBar();

    rt::GameObject& bottomAnchor = ui::AddRect(
        root, "BottomAnchor",
        {.position = {0, kBottomHeight / 2}, .size = {1080, kBottomHeight}, .anchor = ui::kBottom});
    rt::GameObject& bottom =
        ui::AddPanel(bottomAnchor, "BottomObjects", {.size = {1080, kBottomHeight}}, kBarColor, 0)
            .gameObject();
    auto& bars = root.Add<UILobbyMain>();
    bars.bottomObjects = &bottom;
    bars.topUIGroupInfo = &top;

    auto& lobby = root.Add<LobbyScene>();
    // The label starts empty. It becomes playLevelNo below, and LobbyScene::Start writes the level
    // number into it.
    rt::Button& start = ui::AddButton(bottom, "Start", {{0, kButtonsAbove}, {460, 170}}, "");
    start.onClick.Add({&lobby, &LobbyScene::OnStartButton});
    lobby.playLevelNo = start.gameObject().GetInChildren<rt::Text>();
    lobby.playLevelNo->style.fontSize = 80;
    // Start reaches from -230 to 230 and this button from 255 to 505, with Home as its mirror
    // image, which leaves gaps of 25. A wider button needs new positions for its neighbours.
    rt::Button& extra = ui::AddButton(bottom, "ExtraLevel", {{380, kButtonsAbove}, {250, 150}},
                                      "Extra", kExtraColor);
    extra.onClick.Add({&lobby, &LobbyScene::OnRandomLevelStart});
    bars.btnMaxLevel = &extra.gameObject();
    // Its middle is 150 above the button's. The button reaches up 85 and the arrow down 45, which
    // leaves a gap of 20.
    rt::Image& arrow = ui::AddImage(bottom, "StartButtonArrow", {{0, kButtonsAbove + 150}, {90, 90}},
                                    {"", "arrow"});
    arrow.gameObject().localRotation = -90;  // Pointing down at the button.
    // Taps on the arrow pass through it to whatever lies below.
    arrow.blocksPointer = false;
    lobby.startButtonArrow = &arrow.gameObject();
    // Hidden until the first-slot tutorial asks for it through ShowStartButtonArrow.
    arrow.gameObject().SetActive(false);
    rt::Button& homeButton = ui::AddButton(bottom, "Home", {{-380, kButtonsAbove}, {250, 150}},
                                           "Home", kSmallButtonColor);
    homeButton.onClick.Add({&home, &EpisodeHome::OnHomeButton});
    home.homeLabel = homeButton.gameObject().GetInChildren<rt::Text>();
    bars.buttons = {&start, &extra, &homeButton};

    // Marks the button as the StartButton target of the first-slot tutorial.
    auto& startTag = start.gameObject().Add<TutorialObjectTag>();
    startTag.targetTutorialCode = Enum_TutorialCode::FirstSlot;
    startTag.target = TutorialTarget::StartButton;
    ConnectEpisodeScreen(root, lobby);

    auto& manager = root.Add<LobbyManager>();
    manager.canvasGroup = &group;
    // LobbyManager leaves out the scrolling and the stage count when this is empty, so it has to
    // be set before that component's Start runs.
    manager.StageScroller = &stages;
    AddShopButtons(root, manager);
    // The hook is optional. Without it testObject stays empty and CheckDebugMode has nothing to
    // switch.
    if (const auto& addPanel = DevHooks::Current().addLobbyPanel) {
        manager.testObject = addPanel(root);
    }
    // On a child object of its own, so that its removal after the last popup leaves the lobby's
    // root untouched.
    root.CreateChild("InitialPopUpSequence").Add<InitialPopUpSequenceController>();
}

}  // namespace

void RegisterLobbyScene() {
    RegisterLevelStartPopupTemplate();
    RegisterShopPopupTemplates();
    // Only stores the builder; the objects are created when the scene is opened. The popup
    // templates above are registered right away, so they do not depend on a visit to the lobby.
    rt::Scenes::Current().Register(NameOf(EnumSceneNames::Lobby), BuildLobbyScene);
}

bool PlayStoredLevel(int gid) {
    std::shared_ptr<LevelData> level = DataManager::LevelData().GetLevelData(gid);
    if (!level) return false;
    // Handed over before the switch begins. A late answer to PrepareLevelData then finds another
    // record or a switch in progress and does not overwrite this one. When the level is missing,
    // the return above leaves the storage as it was.
    GlobalDataStorage::Instance()->loadLevelData = std::move(level);
    SceneController::SwitchScene(EnumSceneNames::Ingame);
    return true;
}

}  // namespace lark
