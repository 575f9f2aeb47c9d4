#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/RequestEnums.h"
#include "net/records/VersionData.h"
#include "runtime/core/Event.h"

namespace lark {

struct LevelData;
class NetEvent;
class NetworkCore;

// One sender per request of the game server. A sender applies the reply to the local data and then
// calls its completion: at most once, never before the sender has returned, not after a fatal
// server error, and not when the completion's target has been destroyed. `{}` is no completion.
struct NetworkMessageFunctions {
    using Done = rt::Delegate<bool>;
    using Level = std::shared_ptr<LevelData>;

    // On failure: version 0 and the stored asset-package version.
    static void Net_CheckVersion(rt::Delegate<const VersionData&> completion);
    static void Net_Login(Done completion, std::string adID, std::string fb_uid);
    // Whether this run's latest login was answered with an account.
    static bool HasLoggedInThisRun();
    // Answers the id of a new account, or "restart" when the server knows the device already.
    // A reply that says neither gives an empty text; a failure gives no call at all.
    static void Net_AuthDevice(rt::Delegate<const std::string&> completion);
    static void Net_PiggyBankInfo(Done completion = {});

    // On failure: the stored record of that level, or null.
    static void Net_LoadLevel(rt::Delegate<Level> completion, std::string vl_uid, int gid);
    // Answers the levels and their version. On failure: no levels and the version asked for.
    static void Net_LoadNewLevels(rt::Delegate<const std::vector<Level>&, int> completion,
                                  int startLevel, int endLevel, int gameLevelVersion);

    // Must-send. Answers once: false when it failed, and then it is parked. No start boosters are
    // sent yet.
    static void Net_LevelStart(int gid, Done completion);
    static void Net_TutorialFinish(int tutorialIndex);
    static void Net_LevelStartCount(int gid);
    static void Net_LevelSuccessCount(int gid);
    static void Net_LevelFailCount(int gid);
    // Answers the result and the coins earned. The coins are earned with the request, saved in
    // the one write (see ApplyMissedLocalEffects); a reply that counts other coins corrects them,
    // once (TakeServerFigures).
    static void Net_LevelEnd(int gid, bool gameResult, std::vector<int> remainItems, int earnCoins,
                             int remainMoves, bool viewAd, bool useCash,
                             rt::Delegate<bool, int> completion = {});

    static void Net_ADView(TO_SERVER_LOG_ADID aid);
    // Answers the result and how many of the item the player has. With `grants`, the reward
    // (`rewardNum` of item `rewardId`) is granted and saved with the request.
    static void Net_ADReward(int rewardId, int rewardNum, rt::Delegate<bool, int> completion,
                             bool grants = false);

    // These two take the price from the local jewels, saved with the request, whether or not the
    // server is reached. The server's reply then sets the balance (TakeServerFigures).
    static void Net_UseJewel(Enum_JewelUseType type, int price, Done completion);
    // Answers the result and the jewels and items left. The `count` items bought are granted
    // with the spend, saved with the request: a kill between the two neither loses nor doubles
    // them (the next run grants the bundle of the shop's table).
    static void Net_IngameItemPurchase(int iid, int bundleId, int price,
                                       rt::Delegate<bool, int, int> completion, int count = 0);
    static void Net_IngameItemUse(int iid);
    // Answers the result and whether the server accepted the receipt: (false, false) both for a
    // refusal and for a check that has not reached the server yet, which stays parked. The local
    // effect runs once the check is kept. A receipt without a signed purchase is checked by no one:
    // an error line, (false, false) in the next frame, and no effect.
    static void Net_Purchase_HardCurrency(std::string productID, Enum_PurchaseType type,
                                          const std::string& receipt,
                                          rt::Delegate<bool, bool> completion,
                                          const std::function<void()>& localEffect = {});

    // Applies the local effects of unsent requests that a run kept but died before applying,
    // once the player's data and the unsent requests are both loaded; each is marked, so once.
    static void ApplyMissedLocalEffects(const NetworkCore& core);

    // Takes what a game reply states for the player, also for parked requests: the jewel balance
    // after a spend, once no other spend is on its way; the coins of a level's end; the coins after
    // a slot's purchase, once no other coin request is; a slot purchase the server took or refused.
    static void TakeServerFigures(const NetEvent& request, const std::string& reply);
    // The coins a level's end was answered with.
    static void TakeServerCoins(const NetEvent& request, const std::string& reply);

    // Must-send, each with its local effect, applied and saved once the request is kept.
    static void Net_SetEpisodePrologue(int episodeCode, int episodeType,
                                       const std::function<void()>& localEffect = {});
    // Answers whether the server took the clear.
    static void Net_EpisodeClear(int episodeCode, Done completion,
                                 const std::function<void()>& localEffect = {});
    // A price of 0 is a change of a bought slot's item. Answers the result and the coins the
    // server states (the local coins when it states none, or on failure). A refusal that reaches
    // the device, parked requests' too, undoes a purchase.
    static void Net_SelectEpisodeSlot(int episodeNo, int episodeSubNo, int slotNo, int imageIdx,
                                      int price, rt::Delegate<bool, int> completion,
                                      const std::function<void()>& localEffect = {});
    // Not must-send.
    static void Net_SwitchEpisode(int episodeCode, int episodeType);

    // Switched off: these send nothing and never call back.
    static void Net_EpisodeProgressInfo(const Done&) {}
    static void Net_SpecialEpisodeProgressInfo(const Done&) {}
};

}  // namespace lark
