/*
 * Turns an episode's package into a room of slot objects and drives the episode from prologue to
 * reward. A load clears the old slots, builds new ones sorted by layer, works out which slots are
 * on offer and then resets the slots so that they show it. The slots call back through
 * SlotActions: a click goes to SlotSelected, a purchase to Commit, and its end to ConfirmSlotItem,
 * which renews the offers and starts the epilogue when it is due. Two kinds of number run side by
 * side: a position in mySlotList, used for selection, and a slot index, used for purchases.
 */
#include "lobby/episode/UIEpisodeDataContainer.h"

#include <algorithm>
#include <numeric>

#include "data/DataManager.h"
#include "data/GlobalFunctions.h"
#include "data/config/GameOptionInfo.h"
#include "data/player/LifeSystem.h"
#include "framework/popup/DefaultPopup.h"
#include "framework/popup/PopupManager.h"
#include "framework/ui/BackButtonHandler.h"
#include "lobby/EpisodeData.h"
#include "lobby/LobbyScene.h"
#include "lobby/episode/EpisodeEffects.h"
#include "lobby/episode/EpisodeRewardPopup.h"
#include "lobby/episode/EpisodeSeams.h"
#include "lobby/episode/UIEpisodeSlotItem.h"
#include "lobby/episode/UISlotItemSelectWindow.h"
#include "lobby/popups/PopUpReview.h"
#include "lobby/topbar/UILobbyMain.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "services/AssetBundleDataManager.h"
#include "services/texts/LocalizationText.h"

namespace lark {
namespace {

constexpr int kRewardCoins = 100;
// One hour.
constexpr int kRewardUnlimitedSeconds = 3600;

void HideBars() {
    if (UILobbyMain* bars = UILobbyMain::Instance()) bars->HideObjects();
}
void ShowBars() {
    if (UILobbyMain* bars = UILobbyMain::Instance()) bars->ShowObjects(false);
}

}  // namespace

void UIEpisodeDataContainer::LoadEpsodeData(int nEpisodeNo, int nEpisodeSubNo,
                                            UISlotItemSelectWindow* selectWindow,
                                            std::function<void(bool)> onLoadDone,
                                            bool isUserSwitch) {
    const std::string name = GlobalFunctions::GetEpisodeAssetFileName(nEpisodeNo, nEpisodeSubNo);
    const int code = GlobalFunctions::GetEpisodeCode(nEpisodeNo, nEpisodeSubNo);
    const rt::Ref<UIEpisodeDataContainer> self(this);
    const rt::Ref<UISlotItemSelectWindow> window(selectWindow);
    // Shared with the callback, which GetAssetBundle may run before it returns. It tells the check
    // at the end that the answer has already been given.
    auto answered = std::make_shared<bool>(false);
    const auto onLoaded = [self, window, onLoadDone, isUserSwitch, name,
                           answered](const AssetBundle* package) {
        *answered = true;
        if (!self) return;
        if (!package) {
            if (onLoadDone) onLoadDone(false);
            return;
        }
        // The package of the episode before is given up once another one has arrived. On a reload
        // under the same name it stays, since it is the one about to be read.
        if (!self->currentEpisodeAssetBundleName.empty() &&
            self->currentEpisodeAssetBundleName != name) {
            AssetBundleDataManager::Instance()->UnloadAssetBundle(
                self->currentEpisodeAssetBundleName);
        }
        // Kept even if the package is refused below, so that the next load of a different episode
        // unloads it.
        self->currentEpisodeAssetBundleName = name;
        platform::Result<std::shared_ptr<EpisodeData>> episode = EpisodeData::FromPackage(*package);
        if (!episode) {
            rt::LogError("The episode package {0} is refused: {1}", name, episode.error());
            if (onLoadDone) onLoadDone(false);
            return;
        }
        self->LoadEpsodeData(*episode, window.get(), onLoadDone, isUserSwitch);
    };
    const bool known = AssetBundleDataManager::Instance()->GetAssetBundle(
        name, [self](float progress) { if (self) self->OnProgress(progress); }, onLoaded, code);
    // Covers a request turned down without the callback having run. Without the flag, a callback
    // that ran before a false return would have onLoadDone called twice.
    if (!known && !*answered && onLoadDone) onLoadDone(false);
}

void UIEpisodeDataContainer::OnProgress(float progress) {
    rt::Log("Episode package progress {0}", progress);
}

void UIEpisodeDataContainer::LoadEpsodeData(std::shared_ptr<EpisodeData> episode,
                                            UISlotItemSelectWindow* window,
                                            const std::function<void(bool)>& onLoadDone,
                                            bool /*isUserSwitch*/) {
    // Clearing first also empties slotPriority, so while GenerateSlots runs no slot counts as on
    // offer and unbought ones start out inactive. The offers and the reset further down then bring
    // the right ones to life.
    ClearAllData();
    episodeData_ = std::move(episode);
    EpisodeProgressContainer& progress = DataManager::EpisodeProgress();
    progress.SetCurrentEpisodeData(episodeData_);
    GenerateSlots(episodeData_->listDecorationSlots, window);
    UpdateSlotPriority();
    SetAsDefaultStateIfThereIsSelectedSlot(-1);  // The slots made before the offers were known.
    if (mainBG) {
        mainBG->sprite = episodeData_->spriteMainBG;
        mainBG->gameObject().SetActive(true);
    }
    if (bluePrintEffect) bluePrintEffect->SetImage(episodeData_->blutprintImg);
    if (episodeTitle) {
        episodeTitle->text =
            LocalizationText::GetText(rt::Format("EP{0}_Title", episodeData_->EpisodeCode()));
    }
    if (onLoadDone) onLoadDone(true);
}

void UIEpisodeDataContainer::ClearAllData() {
    // The slot objects hold plain pointers into the episode's slot list, so they are destroyed at
    // once and before episodeData_ is released.
    for (const rt::Ref<UIEpisodeSlotItem>& slot : mySlotList) {
        if (slot) slot->gameObject().DestroyNow();
    }
    mySlotList.clear();
    slotPriority.clear();
    episodeData_.reset();
    if (mainBG) {
        mainBG->sprite = {};
        mainBG->gameObject().SetActive(false);
    }
}

void UIEpisodeDataContainer::GenerateSlots(std::vector<DecorationItemSlot>& listSlots,
                                           UISlotItemSelectWindow* selectWindow) {
    // Sorts indices and leaves listSlots as it is, because its order is the slot index that ids
    // and purchases refer to. Layer priorities 5, 1, 5 give the order 1, 0, 2: the lowest layer is
    // made first, and equal layers keep their listed order.
    std::vector<int> order(listSlots.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](int i) { return listSlots[i].layerPriority; });
    mySlotList.clear();
    rt::GameObject& parent = slotParent ? *slotParent : gameObject();
    for (int p = 0; p < std::ssize(order); ++p) {
        if (!prefSlotItem) break;
        UIEpisodeSlotItem& slot = prefSlotItem(parent);
        const rt::Ref<UIEpisodeDataContainer> self(this);
        SlotActions actions;
        // The callbacks hold a reference that they test before use, so one that fires after the
        // view is gone does nothing. The number passed here is a position in mySlotList, while
        // onCommit below passes a slot index.
        actions.onSelected = [self](int at) { if (self) self->SlotSelected(at); };
        actions.onConfirmSlotItem = [self] { if (self) self->ConfirmSlotItem(); };
        actions.onAbleToBePlaced = [self](int id) { return self && self->AbleToBePlaced(id); };
        actions.onCommit = [self](int slotIdx, int itemIdx, int price) {
            if (self) self->Commit(slotIdx, itemIdx, price);
        };
        actions.onHideBars = HideBars;
        actions.onShowBars = ShowBars;
        actions.onStartArrow = [](bool show) {
            if (LobbyScene* lobby = LobbyScene::Instance()) lobby->ShowStartButtonArrow(show);
        };
        // The slot gets the address of the element inside listSlots, so that vector must not grow
        // or move while the slots exist.
        slot.Init(&listSlots[order[p]], selectWindow, std::move(actions), p);
        mySlotList.push_back(&slot);
    }
    for (const rt::Ref<rt::GameObject>& object : epClearEffectObjects) {
        if (object) object->SetParent(object->parent());  // To the end of its siblings.
    }
}

// Rebuilds the list of slot ids on offer from what is still unbought. It has to run after a
// purchase or its undoing and before the slots are reset, since they look themselves up in this
// list to choose their state.
void UIEpisodeDataContainer::UpdateSlotPriority() {
    if (EpisodeSeams::IsTutorialInProgress())
        EpisodeSeams::MoveNextStep(static_cast<int>(Enum_TutorialCode::FirstSlot));
    slotPriority.clear();
    if (!episodeData_) return;
    const auto& slots = episodeData_->listDecorationSlots;
    // The groups (priority_1) whose leading slot, the one with priority_2 of 0, is still unbought.
    std::vector<int> heads;
    for (const DecorationItemSlot& slot : slots) {
        if (!slot.IsPurchased() && slot.priority_2 == 0) heads.push_back(slot.priority_1);
    }
    const auto isHead = [&](int group) { return std::ranges::find(heads, group) != heads.end(); };
    std::vector<const DecorationItemSlot*> candidates;
    for (const DecorationItemSlot& slot : slots) {
        if (slot.IsPurchased()) continue;
        // A group with an unbought leader offers just that leader, and the rest of the group waits
        // for it. Say group 1 has its leader bought and slots 1/1 and 1/2 left, and group 2 has
        // 2/0 and 2/1 left: the candidates are 1/1, 1/2 and 2/0.
        if ((isHead(slot.priority_1) && slot.priority_2 == 0) || !isHead(slot.priority_1))
            candidates.push_back(&slot);
    }
    std::ranges::stable_sort(candidates, [](const auto* a, const auto* b) {
        return std::pair(a->priority_1, a->priority_2) < std::pair(b->priority_1, b->priority_2);
    });
    for (const DecorationItemSlot* slot : candidates) slotPriority.push_back(slot->slotID);
    if (slotPriority.empty()) return;
    // Ids were checked at the load: the last two digits count the slots from 1.
    const DecorationItemSlot* first = episodeData_->Slot(slotPriority.front() % 100 - 1);
    // A demolition at the head of the list is offered alone, so it must be done before anything
    // else can be bought. One further down does not shorten the list.
    const std::size_t most = first && first->IsDemolitionSlot() ? 1 : kMostOffers;
    if (slotPriority.size() > most) slotPriority.resize(most);
}

// Runs when a purchase or a change is finished, after its cut-scene if it had one. The offers are
// renewed first because the reset asks for them, and -1 matches no position, so the reset reaches
// the whole list.
void UIEpisodeDataContainer::ConfirmSlotItem() {
    UpdateSlotPriority();
    SetAsDefaultStateIfThereIsSelectedSlot(-1);
    ShowBars();
    // ending_ keeps a second confirmation from starting the epilogue again while the first run is
    // under way.
    if (!ending_ && DataManager::EpisodeProgress().IsAbleToPlayEpilogueCutscene())
        PlayEpilogueEffect();
}

// The number is a slot id, as stored in slotPriority, not the index of an item in the slot.
bool UIEpisodeDataContainer::AbleToBePlaced(int nItemID) const {
    return std::ranges::find(slotPriority, nItemID) != slotPriority.end();
}

void UIEpisodeDataContainer::SlotSelected(int nSlotIdx) {
    // If another slot was in the middle of a choice, the click just ends that choice. The clicked
    // slot is not opened, and it takes a second click to do so.
    if (SetAsDefaultStateIfThereIsSelectedSlot(nSlotIdx)) {
        if (slotSelectWindow) slotSelectWindow->Close();
        ShowBars();
        return;
    }
    for (int p = 0; p < std::ssize(mySlotList); ++p) {
        if (!mySlotList[p]) continue;
        if (p == nSlotIdx) {
            mySlotList[p]->ClickCurrentState();
        } else {
            mySlotList[p]->SetSlotAsDefaultState();
        }
    }
}

// Resets the slots apart from the one at nSlotIdx and tells whether one of them was being chosen.
// The question comes before the reset, which would wipe out the answer.
bool UIEpisodeDataContainer::SetAsDefaultStateIfThereIsSelectedSlot(int nSlotIdx) {
    bool wasSelected = false;
    for (int p = 0; p < std::ssize(mySlotList); ++p) {
        if (p == nSlotIdx || !mySlotList[p]) continue;
        wasSelected = mySlotList[p]->IsNowSelected() || wasSelected;
        mySlotList[p]->SetSlotAsDefaultState();
    }
    return wasSelected;
}

void UIEpisodeDataContainer::Commit(int slotIdx, int itemIdx, int price) {
    const rt::Ref<UIEpisodeDataContainer> self(this);
    // Remembered because the answer may come after another episode has been loaded, whose slot
    // with the same index must not be touched.
    const int code = episodeData_ ? episodeData_->EpisodeCode() : 0;
    DataManager::EpisodeProgress().SetCurrentEpisodeSlotItem(
        slotIdx, itemIdx, price, {this, [self, slotIdx, code](bool success, int) {
            if (success || !self || !self->episodeData_) return;
            if (self->episodeData_->EpisodeCode() != code) return;
            // A refusal has undone the purchase: the slot shows it.
            if (UIEpisodeSlotItem* slot = self->SlotObject(slotIdx)) {
                // The undone slot may be on offer again, so the list is renewed before the slot
                // picks its state from it.
                self->UpdateSlotPriority();
                slot->SetSlotAsDefaultState();
            }
        }});
    UILobbyMain::UpdateTopUIInfo();
}

UIEpisodeSlotItem* UIEpisodeDataContainer::SlotObject(int slotIdx) const {
    for (const rt::Ref<UIEpisodeSlotItem>& slot : mySlotList) {
        // Searched by slot index because mySlotList is in layer order, where position and index
        // can differ.
        if (slot && slot->MySlotInfo() && slot->MySlotInfo()->SlotIndex() == slotIdx)
            return slot.get();
    }
    return nullptr;
}

void UIEpisodeDataContainer::PlayPrologueEffect(std::function<void()> callBack) {
    rt::Log("PlayPrologueEffect");
    // With nothing to play the callback runs at once, so whatever waits for the prologue still
    // goes on.
    if (!episodeData_ || !episodeData_->cutscenePrologue.HasLines()) {
        if (callBack) callBack();
        return;
    }
    EpisodeSeams::PlayCutscene(episodeData_->cutscenePrologue, std::move(callBack));
}

// One thing at a time: a due prologue comes first and leads on to the tutorial, then a due
// epilogue, and the tutorial alone if neither is due.
void UIEpisodeDataContainer::CheckEpisodeOnShow() {
    if (!episodeData_) return;
    EpisodeProgressContainer& progress = DataManager::EpisodeProgress();
    if (progress.HaveToPlayPrologueCutscene()) {
        // The code is copied so that the flag goes to the episode the request was made for, even
        // if the current one changes before the callback runs.
        const int code = progress.currentEpisodeCode;
        NetworkMessageFunctions::Net_SetEpisodePrologue(code, 0, [code] {
            EpisodeProgressContainer& saved = DataManager::EpisodeProgress();
            if (EpisodeProgressInfo* info = saved.Find(code)) info->SetAsPlayedPrologueCutscene();
            saved.SaveDataToTextFile();
        });
        const rt::Ref<UIEpisodeDataContainer> self(this);
        PlayPrologueEffect([self] { if (self) self->CheckFirstSlotTutorial(); });
        return;
    }
    if (!ending_ && progress.IsAbleToPlayEpilogueCutscene()) return PlayEpilogueEffect();
    CheckFirstSlotTutorial();
}

// Starts the tutorial if this is its episode, it is still on the player's list, no prologue is
// pending and the first offer can be paid for. The price matters because
// UIEpisodeSlotItem::OnDropSuccess turns away a player with too few coins, and the tutorial moves
// on there.
void UIEpisodeDataContainer::CheckFirstSlotTutorial() {
    if (!episodeData_ || episodeData_->EpisodeCode() != 10011 || slotPriority.empty()) return;
    const auto& todo = DataManager::UserInfo().tutorialProgressList;
    if (std::ranges::find(todo, Enum_TutorialCode::FirstSlot) == todo.end()) return;
    if (DataManager::EpisodeProgress().HaveToPlayPrologueCutscene()) return;
    const DecorationItemSlot* offer = episodeData_->Slot(slotPriority.front() % 100 - 1);
    if (!offer || DataManager::MyInfo().GetCoin() < offer->price) return;
    EpisodeSeams::StartLobbyTutorial();
}

void UIEpisodeDataContainer::PlayEpilogueEffect() {
    if (!episodeData_) return;
    // Set before the cut-scene, which may last a while, and cleared in OnAfterEpisodeEnd. An
    // epilogue without lines goes straight on to the clear effect.
    ending_ = true;
    const rt::Ref<UIEpisodeDataContainer> self(this);
    const auto end = [self] { if (self) self->EpilogueEffectEnd(); };
    if (!episodeData_->cutsceneEpilogue.HasLines()) return end();
    EpisodeSeams::PlayCutscene(episodeData_->cutsceneEpilogue, end);
}

void UIEpisodeDataContainer::EpilogueEffectEnd() {
    HideBars();
    const rt::Ref<UIEpisodeDataContainer> self(this);
    // Runs after the clear effect: the reward popup opens, its button claims the reward, and its
    // closing leads to the review popup or directly to OnAfterEpisodeEnd. The review is left out
    // if the player has used its button before or ShouldOffer says no.
    const auto afterClear = [self] {
        if (!self) return;
        auto* reward = PopupManager::Instance()->ShowPopup<EpisodeRewardPopup>(
            &PopupLibrary::EpisodeRewardPopup, true);
        // Without the popup there is no button to press, so the reward is claimed here.
        if (!reward) return self->ClaimEpisodeReward();
        reward->onClaim = {self.get(), [self] { if (self) self->ClaimEpisodeReward(); }};
        reward->SetPopupClosedAction({self.get(), [self] {
                                          if (!self) return;
                                          if (DataManager::StatisticInfo().ClickedReviewButton() ||
                                              !PopUpReview::ShouldOffer()) {
                                              return self->OnAfterEpisodeEnd();
                                          }
                                          auto* review = PopupManager::Instance()->ShowPopup<PopUpReview>(
                                              &PopupLibrary::PopUpReview, true);
                                          if (!review) return self->OnAfterEpisodeEnd();
                                          review->SetPopupClosedAction(
                                              {self.get(), [self] {
                                                   if (self) self->OnAfterEpisodeEnd();
                                               }});
                                      }});
    };
    std::vector<UIEpisodeSlotItem*> slots;
    for (const auto& slot : mySlotList) {
        if (slot) slots.push_back(slot.get());
    }
    // The clear effect runs afterClear when it is done. Without an effect the reward follows at
    // once.
    if (!episodeClearEffect) return afterClear();
    episodeClearEffect->PlayEpisodeClearEffect(slots, afterClear);
}

void UIEpisodeDataContainer::ClaimEpisodeReward() {
    rt::Log("Reward claim button");
    EpisodeProgressContainer& progress = DataManager::EpisodeProgress();
    const int code = progress.currentEpisodeCode;
    NetworkMessageFunctions::Net_EpisodeClear(
        code, {this, [](bool cleared) { if (!cleared) rt::Log("episode clear failed"); }},
        [code] {
            LifeSystem::Instance()->AddUnlimitedLife(kRewardUnlimitedSeconds);
            DataManager::MyInfo().EarnCoin(kRewardCoins);
            EpisodeProgressContainer& saved = DataManager::EpisodeProgress();
            if (EpisodeProgressInfo* info = saved.Find(code)) info->SetAsPlayedEpilogueCutscene();
            // The player moves on only if the cleared episode is still the current one and is not
            // the last. On the last episode the reward is given and the current episode stays.
            if (saved.currentEpisodeCode == code && code < GameOptionInfo::FinalEpisodeCode)
                saved.MoveToNextEpisode();
            DataManager::UserInfo().SaveDataToTextFile();
            saved.SaveDataToTextFile();
        });
    UILobbyMain::UpdateTopUIInfo();
}

void UIEpisodeDataContainer::OnAfterEpisodeEnd() {
    // Cleared before onEpisodeEnded runs, so that an episode loaded from there can have its own
    // epilogue.
    ending_ = false;
    ShowBars();
    if (onEpisodeEnded) onEpisodeEnded();
}

void UIEpisodeDataContainer::OnClickBackground() {
    if (EpisodeSeams::IsTutorialInProgress()) return;
    // A tap beside the slots acts like the back button and runs what is registered there, such as
    // the step back of a slot whose icon is waiting to be dragged. During a tutorial it is
    // ignored, so the player cannot leave the guided step.
    BackButtonHandler::Instance()->ExecuteAll();
}

}  // namespace lark
