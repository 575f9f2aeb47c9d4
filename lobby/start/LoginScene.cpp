/*
 * Runs the title screen from the first frame to the switch into the lobby or a level. Start waits
 * for the age grade, and CoWaitingForReady then gathers the advertising id, the offline sync and
 * the version check, each reported through Ready. Once all are in, the start button appears, and a
 * go-ahead for the lobby leads to Login. OnLoginReply prepares the player's data and calls
 * onLoginHandled, which BuildLoginScene has bound to CoLeaveTitle. Purchases stay closed from
 * Start until the login has been handled with a player record at hand.
 */
#include "lobby/start/LoginScene.h"

#include "data/DataManager.h"
#include "data/DefineValues.h"
#include "data/GlobalFunctions.h"
#include "data/config/GameOptionInfo.h"
#include "data/player/LifeSystem.h"
#include "framework/core/DevHooks.h"
#include "framework/popup/PopupManager.h"
#include "framework/popup/PopupTemplates.h"
#include "framework/scene/CustomSceneManager.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/BackButtonHandler.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/LobbyScene.h"
#include "lobby/popups/OptionPopup.h"
#include "lobby/shop/PurchaseRoad.h"
#include "lobby/start/ForceUpdatePopup.h"
#include "lobby/topbar/UITopUIGroupInfo.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "net/RequestEnums.h"
#include "net/SafeText.h"
#include "net/records/Requests.h"
#include "net/records/VersionData.h"
#include "runtime/core/Format.h"
#include "runtime/core/Scenes.h"
#include "runtime/storage/Preferences.h"
#include "runtime/ui/Build.h"
#include "services/AdvertisingId.h"
#include "services/AssetBundleDataManager.h"
#include "services/ads/GoogleMobileAdsManager.h"
#include "services/age/GoogleFamilyPolicyManager.h"
#include "services/age/GoogleFamilyPolicyPopup.h"
#include "services/analytics/AppEventManager.h"
#include "services/social/FacebookLogin.h"
#include "services/store/IAPManager.h"

namespace lark {
namespace {

constexpr const char* kVersion = LARKSPIRE_VERSION;

// The request is never sent. It just carries the two ids to SafeText along with the line, so that
// the log line is treated with these ids known.
std::string WithoutIds(const std::string& line, const std::string& adID) {
    Net_Login request;
    request.adID = adID;
    request.vl_uid = DataManager::GetVLUID();
    return SafeText(line, request);
}

}  // namespace

// Needs the complete flag value, not just one of its steps, and the asset bundles on top. Their
// loader is started in OnVersionChecked, so without a version reply this stays false.
bool LoginScene::IsReadyToLogin() const {
    return beforeLoginFlag_ == ReadyToLogin && AssetBundleDataManager::Instance()->IsReady();
}

void LoginScene::Awake() {
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    InitLog("LoginScene", true);
    Log("Awake");
    // CoWaitingForReady takes an inactive button as the sign that the title has not been shown
    // yet, so the button has to start hidden.
    if (startButton) startButton->SetActive(false);
    OnAfterSocialLogin(false);
}

void LoginScene::OnLoginSocial() {
    if (GlobalFunctions::IsOffline()) {
        PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpConnectionLost);
        return;
    }
    // The login can outlast the scene, so the callback keeps a reference and does nothing if the
    // scene has gone.
    FacebookLogin::FBLogin([scene = rt::Ref<LoginScene>(this)](bool result) {
        if (scene) scene->OnAfterSocialLogin(result);
    });
}

void LoginScene::OnAfterSocialLogin(bool /*result*/) {
    if (socialLoginButton) socialLoginButton->Destroy();
}

void LoginScene::Start() {
    Log("Start");
    // After a restart the client is the one from before, and its parked requests wait for this.
    NetworkClient::Instance()->ProcessUnsentMessages();
    // Purchases wait for the login, which replaces the balance they are granted to.
    if (PurchaseRoad::HasInstance()) PurchaseRoad::Instance()->Close();
    DataManager::Instance()->InitAllData();
    StartRoutine(CoTitleSound());
    GoogleMobileAdsManager::Instance()->interstitialViewLog = [] {
        NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::INTERSTITIAL);
    };
    // The short way applies just while no age answer is stored. With one stored, even a run that
    // goes straight into a level takes the regular check below.
    if (pressStartWhenShown && !rt::Preferences::Current().Has(GoogleFamilyPolicyManager::GFPKey)) {
        // The developer's road into a level asks no one, as the automatic test road does.
        GoogleMobileAdsManager::Instance()->InitAD(Enum_AgeGrade::MaturAudience);
        OnAgeGrade();
    } else {
        // The ads get their grade even if the scene has gone by the time of the answer; going on
        // with the login needs the scene.
        GoogleFamilyPolicyManager::CheckGoogleFamilyPolicy(
            "vq", "1", [scene = rt::Ref<LoginScene>(this)](Enum_AgeGrade grade) {
                GoogleMobileAdsManager::Instance()->InitAD(grade);
                if (scene) scene->OnAgeGrade();
            });
    }
    if (versionText) versionText->text = rt::Format("Ver. {0}", kVersion);
    if (vluidText) {
        const std::string id = DataManager::GetVLUID();
        vluidText->text = id.empty() ? "" : rt::Format("uid: {0}", id);
    }
}

// The version check, the store and the start button all wait in this routine, so none of them
// begins before an age grade is known.
void LoginScene::OnAgeGrade() {
    StartRoutine(CoWaitingForReady());
}

rt::Routine LoginScene::CoTitleSound() {
    co_await rt::WaitUntil([] { return DataManager::Instance()->IsReady(); });
    // Each stored choice holds: music off no longer silences the sound effects too.
    ApplySoundOptions();
}

rt::Routine LoginScene::CoWaitingForReady() {
    co_await rt::WaitUntil([] { return DataManager::Instance()->IsReady(); });
    RequestAdvertisingId(this, [this](const AdvertisingIdAnswer& answer) {
        Log("{0}", WithoutIds(rt::Format("advertisingId {0} {1} {2}", answer.advertisingId,
                                         answer.trackingEnabled ? "True" : "False", answer.error),
                              answer.advertisingId));
        // Stored before the step is reported, because Login sends this id and may run as soon as
        // the steps are complete.
        adID_ = answer.advertisingId;
        Ready(ADIDLoaded);
    });
    // The request for the id above is not awaited: its answer may come before or after the sync,
    // and the flag collects both in either order.
    co_await rt::WaitUntil([] { return !NetworkClient::Instance()->IsSyncingOfflineData(); });
    Log("CoWaitingForReady is finished");
    Ready(Synced);
    NetworkClient::Instance()->StartNetworkThread();
    NetworkMessageFunctions::Net_CheckVersion({this, &LoginScene::OnVersionChecked});
    IAPManager::Initialize();

    // Looks once per frame. The login is sent a single time, since the routine ends right after
    // it; until then the start button is shown as soon as everything is ready.
    for (;;) {
        if (IsReadyToGoLobby()) {
            Login();
            DataManager::Instance()->InitReady();
            co_return;
        }
        // An active button skips this block, so the blocker is not closed and the launch event not
        // sent again on each frame.
        if (IsReadyToLogin() && startButton && !startButton->activeSelf()) {
            UILoadingBlocker::Instance()->CloseLoadingBlocker();
            startButton->SetActive(true);
            AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("01. Title Screen is Disaplyed");
            // Takes the same path as a real press, and only after the button is ready, so a level
            // asked for at launch skips none of the checks.
            if (pressStartWhenShown) OnStartButtonClick();
        }
        co_await rt::WaitFrame();
    }
}

void LoginScene::OnVersionChecked(const VersionData& reply) {
    Log("Net_CheckVersion finish {0}/{1}", DefineValues::Version, reply.version);
    // Opens the popup only if this version is lower than the server's; an equal or higher one
    // passes without it. The steps below run in either case, so the popup does not hold up the
    // loading behind it.
    if (DefineValues::Version < reply.version) {
        auto* popup =
            PopupManager::Instance()->ShowPopup<ForceUpdatePopup>(&PopupLibrary::ForceUpdatePopup);
        // Any force_update above 0 makes the popup forced; with 0 the player can close it and go
        // on.
        if (popup) popup->Init(reply.force_update > 0, reply.title, reply.message, reply.link);
    }
    // Set first, so that the loader starts with the server's bundle version already in place.
    GlobalFunctions::SetAssetBundleVersion(reply.bundle_ver);
    AssetBundleDataManager::Instance()->InitAssetBundleLoader();
    Ready(VersionChecked);
}

void LoginScene::Login() {
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    // Applied from the list at hand, so the options hold during the request. OnLoginReply applies
    // them again, as the login may have brought another list.
    GameOptionInfo::InitGameOption(DataManager::GameInfo().optionList);
    NetworkMessageFunctions::Net_Login({this, &LoginScene::OnLoginReply}, adID_,
                                       FacebookLogin::CurrentUserId());
}

// The result is only logged. What decides is whether a player record exists: a failed login with a
// record at hand still goes on to the lobby, while one without stops at the title, with purchases
// closed and onLoginHandled not called.
void LoginScene::OnLoginReply(bool isSuccess) {
    NetworkMessageFunctions::Net_PiggyBankInfo();
    Log("Net_Login finish. IsSuccess? : {0}", isSuccess ? "True" : "False");
    if (!DataManager::HasUserInfo()) {
        // Nothing to play with: the lobby cannot open.
        LogError("There is no player record after the login");
        return;
    }
    GameOptionInfo::InitGameOption(DataManager::GameInfo().optionList);
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("02-4. Game Start Button Clicked");
    const std::shared_ptr<LifeInfo>& lives = DataManager::UserInfo().lifeData;
    // The life data is brought up to date before LifeSystem takes it over, so the system does not
    // begin with old values.
    lives->UpdateLifeInfo();
    LifeSystem::Instance()->Init(lives);
    if (UITopUIGroupInfo* bar = UITopUIGroupInfo::Find()) bar->InitTopUI();
    // Not waited for: the reply is just logged, and the way into the lobby goes on meanwhile.
    NetworkMessageFunctions::Net_EpisodeProgressInfo(
        {this, [this](bool result) {
             Log("Net_EpisodeProgressInfo finish result :{0}", result ? "True" : "False");
         }});
    // Undoes the Close in Start. It has to follow the record check, because purchases are granted
    // to the balance that the login has settled.
    if (PurchaseRoad::HasInstance()) PurchaseRoad::Instance()->Open();
    // Last, because it starts the routine that leaves this scene; the data prepared above must be
    // complete by then.
    onLoginHandled();
}

namespace {

constexpr rt::Color kTitleColor{0.17f, 0.2f, 0.38f};

void BuildForceUpdatePopup(rt::GameObject& root) {
    auto& popup = root.Add<ForceUpdatePopup>();
    rt::Text& body = AddPopupPanel(root, "");
    popup.context = &body;
    // The panel hands back only its body text, so the title is looked up by name beside it. The
    // lookup is not checked: the panel must have a child called "Title" even though its title is
    // empty here. ForceUpdatePopup::Init fills both texts.
    popup.title = body.gameObject().parent()->FindChild("Title")->Get<rt::Text>();
    AddPopupButton(popup, "Update", 200).onClick.Add({&popup, &ForceUpdatePopup::OnOpenStore});
    rt::Button& close = AddPopupButton(popup, "Later", -200);
    close.onClick.Add({&popup, &ForceUpdatePopup::Close});
    popup.closeButton = &close.gameObject();
}

// After the login: into the level asked for on the command line, else the lobby. A level that is
// not stored is an error line, and then `onLevelNotStored` or, without it, the lobby.
rt::Routine CoLeaveTitle(std::optional<int> level, std::function<void()> onLevelNotStored) {
    // The routine goes on after its caller has returned, which is why the level and the callback
    // are taken by value.
    co_await rt::WaitUntil([] { return !SceneController::IsSwitching(); });
    if (level && !PlayStoredLevel(*level)) {
        rt::LogError("Level {0} is not stored; the store holds levels up to {1}", *level,
                     DataManager::LevelData().MaxLevel());
        // The callback replaces the lobby altogether. Without one, the level is cleared so that
        // the code below treats the run as one without a level.
        if (onLevelNotStored) co_return onLevelNotStored();
        level.reset();
    }
    // A level still set here has been accepted by PlayStoredLevel, so no further switch is
    // requested.
    if (level) {
        // The lobby would have closed the blocker and switched the back key on.
        UILoadingBlocker::Instance()->CloseLoadingBlocker();
        BackButtonHandler::Instance()->StartBackButtonEvent();
    } else if (const std::string& scene = DevHooks::Current().startScene; !scene.empty()) {
        // A developer scene asked for on the command line, in place of the lobby.
        UILoadingBlocker::Instance()->CloseLoadingBlocker();
        BackButtonHandler::Instance()->StartBackButtonEvent();
        CustomSceneManager::ChangeScene(scene);
    } else {
        SceneController::SwitchScene(EnumSceneNames::Lobby);
    }
}

void BuildLoginScene(std::optional<int> level, const std::function<void()>& onLevelNotStored) {
    namespace ui = rt::ui;
    // Comes before the registrations, which put their popups into this library.
    PopupLibrary& library = CreatePopupLibrary();
    library.ForceUpdatePopup = RegisterPopup("ForceUpdatePopup", BuildForceUpdatePopup);
    // A server that refuses the device after a restart leaves the player at the title: say so
    // there.
    RegisterSharedNotices(library);

    rt::GameObject& root = ui::AddCanvas("Title").gameObject();
    ui::AddPanel(root, "Background", {.size = {4000, 4000}}, kTitleColor, 0);
    ui::AddText(root, "Name", {{0, 420}, {1000, 200}}, "Larkspire", 170);
    ui::AddText(root, "Tagline", {{0, 260}, {1000, 80}}, "A match-three journey", 56);
    auto& scene = root.Add<LoginScene>();
    rt::Button& start =
        ui::AddButton(root, "Start", {{0, -300}, {560, 180}}, "Start", {0.16f, 0.62f, 0.36f});
    start.onClick.Add({&scene, &LoginScene::OnStartButtonClick});
    scene.startButton = &start.gameObject();
    rt::Button& social = ui::AddButton(root, "SocialLogin", {{0, -520}, {560, 140}}, "Connect",
                                       {0.23f, 0.35f, 0.6f});
    social.onClick.Add({&scene, &LoginScene::OnLoginSocial});
    scene.socialLoginButton = &social.gameObject();
    // Above the banner.
    constexpr float kLineY = BannerAD::kHeight + 40;
    scene.versionText =
        &ui::AddText(root, "Version", {{-300, kLineY}, {420, 60}, {0.5f, 0}}, "", 40);
    scene.vluidText = &ui::AddText(root, "Account", {{250, kLineY}, {520, 60}, {0.5f, 0}}, "", 40);
    // With a level given, the title presses its own start button; without one it waits for the
    // player.
    scene.pressStartWhenShown = level.has_value();
    AddGoogleFamilyPolicyManager(BuildGoogleFamilyPolicyPopup);
    // The routine belongs to the scene object, whose login sets it off.
    scene.onLoginHandled = {&scene, [&scene, level, onLevelNotStored] {
                                rt::StartRoutine(&scene, CoLeaveTitle(level, onLevelNotStored));
                            }};
}

}  // namespace

void RegisterLoginScene(std::optional<int> level, std::function<void()> onLevelNotStored) {
    // Only the first login goes into the level: after a restart the same request could bring the
    // same error again.
    auto pending = std::make_shared<std::optional<int>>(level);
    // Both names share one pending level through the shared pointer, so whichever is loaded first
    // uses it up for the other as well.
    for (const EnumSceneNames name : {EnumSceneNames::_1_Login, EnumSceneNames::Login}) {
        rt::Scenes::Current().Register(NameOf(name), [pending, onLevelNotStored] {
            // With level 12 the first build receives 12 and leaves the store empty. A later build
            // receives no level, so it waits for a press on the start button and does not go into
            // level 12 again.
            BuildLoginScene(std::exchange(*pending, {}), onLevelNotStored);
        });
    }
}

}  // namespace lark
