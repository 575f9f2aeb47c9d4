#include "lobby/LobbyScene.h"

#include <algorithm>

#include "board/result/LevelResultChecker.h"
#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/Saturate.h"
#include "framework/popup/PopupTemplates.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/BackButtonHandler.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

constexpr rt::Color kArrowColor{0.22f, 0.26f, 0.45f};

class LevelPicker final : public rt::Behaviour {
public:
    rt::Text* label = nullptr;

    // As near to it as the store goes.
    void Pick(int gid) {
        const GameLevelDataContainer& store = DataManager::LevelData();
        gid_ = std::clamp(gid, store.minLevelStored(), store.maxLevelStored());
        label->text = rt::Format("Play level {0}", gid_);
    }
    void Previous() { Pick(gid_ - 1); }
    void Next() { Pick(SaturatingAdd(gid_, 1)); }
    void Play() { PlayStoredLevel(gid_); }

private:
    int gid_ = 0;
};

std::string ResultLine(const LevelData* played) {
    if (played && LevelResultChecker::isLevelCleared) {
        return rt::Format("Level {0} cleared!", played->gid);
    }
    return played ? rt::Format("Level {0} was not cleared.", played->gid) : "";
}

void BuildLobbyScene() {
    namespace ui = rt::ui;
    CreatePopupLibrary();
    BackButtonHandler::Instance()->StartBackButtonEvent();  // A level may have left it blocked.
    const LevelData* played = GlobalDataStorage::Instance()->loadLevelData.get();

    rt::GameObject& root = ui::AddCanvas("Lobby").gameObject();
    ui::AddText(root, "Title", {{0, 420}, {1000, 180}}, "Larkspire", 140);
    ui::AddText(root, "Result", {{0, 160}, {1000, 100}}, ResultLine(played), 64);

    auto& picker = root.Add<LevelPicker>();
    rt::Button& play = ui::AddButton(root, "Play", {{0, -120}, {580, 160}}, "");
    play.onClick.Add({&picker, &LevelPicker::Play});
    ui::AddButton(root, "Previous", {{-400, -120}, {160, 160}}, "<", kArrowColor)
        .onClick.Add({&picker, &LevelPicker::Previous});
    ui::AddButton(root, "Next", {{400, -120}, {160, 160}}, ">", kArrowColor)
        .onClick.Add({&picker, &LevelPicker::Next});

    picker.label = play.gameObject().GetInChildren<rt::Text>();
    picker.Pick(played ? played->gid : DataManager::UserInfo().GetCurrentGameLevel());
    if (LevelResultChecker::isLevelCleared) picker.Next();
}

}  // namespace

void RegisterLobbyScene() {
    rt::Scenes::Current().Register(NameOf(EnumSceneNames::Lobby), BuildLobbyScene);
}

bool PlayStoredLevel(int gid) {
    std::shared_ptr<LevelData> level = DataManager::LevelData().GetLevelData(gid);
    if (!level) return false;
    GlobalDataStorage::Instance()->loadLevelData = std::move(level);
    SceneController::SwitchScene(EnumSceneNames::Ingame);
    return true;
}

}  // namespace lark
