#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Event.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

namespace lark {

struct EpisodeData;
class DecorationItemSlot;
class UIBluePrintEffect;
class UIEpisodeClearEffect;
class UIEpisodeSlotItem;
class UISlotItemSelectWindow;

// The home-decoration view: loads an episode from its package, makes a slot object per slot,
// keeps the slots that may be bought next, buys and changes their items, and runs the episode's
// prologue and end.
class UIEpisodeDataContainer final : public rt::Behaviour {
public:
    static constexpr int kMostOffers = 3;

    rt::Ref<rt::Image> mainBG;
    rt::Ref<UIBluePrintEffect> bluePrintEffect;
    std::vector<rt::Ref<rt::GameObject>> epClearEffectObjects;
    rt::Ref<UIEpisodeClearEffect> episodeClearEffect;
    rt::Ref<UISlotItemSelectWindow> slotSelectWindow;
    rt::Ref<rt::GameObject> slotParent;
    rt::Ref<rt::Text> episodeTitle;
    std::function<UIEpisodeSlotItem&(rt::GameObject& parent)> prefSlotItem;
    std::vector<rt::Ref<UIEpisodeSlotItem>> mySlotList;
    std::vector<int> slotPriority;

    const std::shared_ptr<EpisodeData>& episodeData() const { return episodeData_; }

    // Loads the episode's package. `onLoadDone` runs at the end, whether it loaded (true) or not.
    void LoadEpsodeData(int nEpisodeNo, int nEpisodeSubNo, UISlotItemSelectWindow* selectWindow,
                        std::function<void(bool)> onLoadDone, bool isUserSwitch);
    void OnProgress(float progress);
    void ClearAllData();
    void GenerateSlots(std::vector<DecorationItemSlot>& listSlots,
                       UISlotItemSelectWindow* selectWindow);
    void UpdateSlotPriority();
    void ConfirmSlotItem();
    bool AbleToBePlaced(int nItemID) const;
    void SlotSelected(int nSlotIdx);
    bool SetAsDefaultStateIfThereIsSelectedSlot(int nSlotIdx);
    void PlayPrologueEffect(std::function<void()> callBack);
    void PlayEpilogueEffect();
    void EpilogueEffectEnd();
    void OnClickBackground();
    void OnAfterEpisodeEnd();
    // The reward popup's claim: the reward, the epilogue played, the next episode, in one commit
    // with the clear's request.
    void ClaimEpisodeReward();

    // After a load: a due prologue (its flag saved with its request), then the tutorial or a due
    // end.
    void CheckEpisodeOnShow();
    // Starts the first-slot tutorial where it is due.
    void CheckFirstSlotTutorial();

    // The slot object of a slot index, or null.
    UIEpisodeSlotItem* SlotObject(int slotIdx) const;
    // Runs after the episode's end, once the next one is current.
    std::function<void()> onEpisodeEnded;

private:
    void LoadEpsodeData(std::shared_ptr<EpisodeData> episode, UISlotItemSelectWindow* window,
                        const std::function<void(bool)>& onLoadDone, bool isUserSwitch);
    void Commit(int slotIdx, int itemIdx, int price);

    std::shared_ptr<EpisodeData> episodeData_;
    std::string currentEpisodeAssetBundleName;
    bool ending_ = false;
};

}  // namespace lark
