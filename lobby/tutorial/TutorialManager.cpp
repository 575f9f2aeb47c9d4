/*
 * Runs the lobby's tutorials one at a time. CheckFirstSlotTutorial tests the conditions,
 * CreateTutorial registers the scenario, and TutorialStart blocks the screen and the back button
 * before handing control to it. The scenario reports its end through the callback it was given,
 * which leads to SetEndTutorial: progress is saved, the blocks are lifted, the server is told and
 * the caller's onEnd runs. A scenario has to be registered before it can start.
 */
#include "lobby/tutorial/TutorialManager.h"

#include "data/DataManager.h"
#include "framework/ui/BackButtonHandler.h"
#include "lobby/tutorial/TutorialCircleBlocker.h"
#include "lobby/tutorial/Tutorial_FirstSlot.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

std::string_view NameOf(Enum_TutorialCode code) {
    switch (code) {
        case Enum_TutorialCode::None:
            return "None";
        case Enum_TutorialCode::FirstSlot:
            return "FirstSlot";
    }
    return "Unknown";
}

}  // namespace

// Builds the whole set under one canvas: the blocker, the first-slot scenario and the manager that
// refers to both. Blocker and scenario start inactive, so nothing is darkened until a tutorial
// begins.
TutorialManager& TutorialManager::Create(rt::GameObject* parent) {
    rt::Canvas& canvas = rt::ui::AddCanvas("LobbyTutorial", kCanvasOrder, parent);
    rt::GameObject& root = canvas.gameObject();

    rt::GameObject& spot = rt::ui::AddRect(root, "TutorialBlocker", {});
    spot.Get<rt::RectTransform>()->Stretch();
    auto& circle = spot.Add<TutorialCircleBlocker>();

    rt::GameObject& scenario = rt::ui::AddRect(root, "Tutorial_FirstSlot", {});
    scenario.Get<rt::RectTransform>()->Stretch();
    scenario.SetActive(false);  // Ready in the scene, made active when it is created.
    auto& firstSlot = scenario.Add<Tutorial_FirstSlot>();

    auto& manager = root.CreateChild("TutorialManager").Add<TutorialManager>();
    manager.blocker = &circle;
    manager.first_step = &firstSlot;
    circle.gameObject().SetActive(false);
    return manager;
}

void TutorialManager::Awake() {
    OrmsbyBehaviour::Awake();
    instance_ = this;
    isTutorialInProgress = false;
    dicTutorialInfo.clear();
}

void TutorialManager::OnDestroy() {
    // If the manager goes away in mid-tutorial, SetEndTutorial may never run, and the back button
    // would stay blocked.
    if (isTutorialInProgress && BackButtonHandler::HasInstance()) {
        BackButtonHandler::Instance()->BlockBackButton(false);
    }
}

bool TutorialManager::CheckFirstSlotTutorial(int episodeCode, bool prologuePlayed, int offerPrice,
                                             std::function<void()> onEnd) {
    constexpr Enum_TutorialCode code = Enum_TutorialCode::FirstSlot;
    // HasUserInfo stands before the checks that read the player's data. The player must also be
    // able to pay offerPrice. On false, onEnd is not run and the caller has to carry on by itself.
    if (episodeCode != kFirstSlotEpisode || !prologuePlayed || isTutorialInProgress ||
        !DataManager::HasUserInfo() || !TutorialAvailibilityCheck(code) ||
        !DataManager::MyInfo().IsEnoughToSpendCoin(offerPrice)) {
        return false;
    }
    CreateTutorial(code);
    return TutorialStart(code, std::move(onEnd));
}

void TutorialManager::CreateTutorial(Enum_TutorialCode code, const std::vector<rt::GameObject*>&) {
    // A scenario is registered once and stays in the map after it ends, so repeated calls do
    // nothing.
    if (code != Enum_TutorialCode::FirstSlot || dicTutorialInfo.contains(code)) return;
    Log("{0} stands ready in the scene", NameOf(code));
    first_step->gameObject().SetActive(true);
    dicTutorialInfo[code] = first_step;
    // This code is what SetEndTutorial later saves and reports, and what MoveNextStep compares.
    first_step->code = code;
}

bool TutorialManager::TutorialStart(Enum_TutorialCode code, std::function<void()> onEnd) {
    onEndCallBack = std::move(onEnd);
    if (!TutorialAvailibilityCheck(code)) {
        LogError("이미 진행 했는데 왜 다시 들어왔지?? : {0}", NameOf(code));
        return false;
    }
    // Checked before anything is blocked: a code without a scenario would hold the screen.
    if (!CheckAvailibility(code)) return false;
    Log("Start tutorial : {0}", NameOf(code));
    SetStartTutorial();
    // CheckAvailibility has already found the entry, so `at` can't throw. currentTutorial is set
    // before the scenario starts because SetEndTutorial needs it, even if the scenario were to end
    // at once.
    currentTutorial = dicTutorialInfo.at(code);
    currentTutorial->StartTutorial(*blocker, [this] { SetEndTutorial(); });
    return true;
}

bool TutorialManager::TutorialAvailibilityCheck(Enum_TutorialCode code) {
    return DataManager::HasUserInfo() && DataManager::UserInfo().TutorialAvailibilityCheck(code);
}

// Asks whether the scenario is registered and willing to run, whereas TutorialAvailibilityCheck
// asks the player's data whether the tutorial is still open.
bool TutorialManager::CheckAvailibility(Enum_TutorialCode code) const {
    const auto found = dicTutorialInfo.find(code);
    if (found == dicTutorialInfo.end()) {
        LogError("Tutorial set is not exist {0}", NameOf(code));
        return false;
    }
    return found->second->CheckAvailibility();
}

void TutorialManager::SetStartTutorial() {
    isTutorialInProgress = true;
    blocker->gameObject().SetActive(true);
    BackButtonHandler::Instance()->BlockBackButton(true);
}

void TutorialManager::SetEndTutorial() {
    if (currentTutorial) {
        // Progress is stored on the device before the server is told, so it doesn't hang on the
        // network call.
        UserInfoContainer& user = DataManager::UserInfo();
        user.UpdateTutorialProgress(currentTutorial->code);
        user.SaveDataToTextFile();
    }
    isTutorialInProgress = false;
    blocker->gameObject().SetActive(false);
    BackButtonHandler::Instance()->BlockBackButton(false);
    if (currentTutorial) {
        NetworkMessageFunctions::Net_TutorialFinish(static_cast<int>(currentTutorial->code));
    }
    currentTutorial = nullptr;
    // All state is cleared and the callback taken out before it runs, so it may start another
    // tutorial; clearing afterwards would wipe out that new one.
    if (auto callback = std::exchange(onEndCallBack, nullptr)) callback();
}

// Only sets a flag on the running scenario. A call for another code, or with none running, changes
// nothing and returns false.
bool TutorialManager::MoveNextStep(Enum_TutorialCode code) {
    if (!currentTutorial || currentTutorial->code != code) return false;
    currentTutorial->IsAbleToMoveNext = true;
    return true;
}

}  // namespace lark
