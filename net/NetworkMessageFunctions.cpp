/*
 * Builds each game request, hands it to the NetworkClient and turns the reply into local changes
 * and a call of the sender's completion. Senders go through Queue when nobody waits for an answer,
 * through Ask when a completion does, and through AskCommitted when the local effect has to
 * survive a kill. AskCommitted and ApplyMissedLocalEffects share the mark lastAppliedRequest in
 * the player's statistics: one sets it as effects are applied, the other reads it to find effects
 * still owed. TakeServerFigures works beside the completions, from a request and the raw reply
 * text, and brings local jewels, coins and slot purchases in line with what the server states.
 */
#include "net/NetworkMessageFunctions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/DataManager.h"
#include "data/GlobalFunctions.h"
#include "data/Saturate.h"
#include "lobby/EpisodeData.h"
#include "lobby/topbar/UILobbyMain.h"
#include "net/NetworkClient.h"
#include "net/records/Replies.h"
#include "net/records/Requests.h"
#include "runtime/core/Error.h"
#include "runtime/core/Log.h"
#include "runtime/core/Static.h"
#include "runtime/storage/Preferences.h"
#include "runtime/time/Timer.h"
#include "services/store/AOSReceipt.h"
#include "services/store/PaymentManager.h"

// Inside a sender, the record of the same name is `lark::Net_...`.
namespace lark {
namespace {

// Net_PiggyBankInfo sets isLoaded for this code alone; with another code the data is still stored
// and the completion still gets true.
constexpr int kPiggyBankLoadedCode = 100;

// Lives in memory only, so each run starts at false. A later login that fails sets it back to
// false; one whose outcome is dropped by a restart leaves it as it was.
bool& loggedInThisRun = rt::Static<bool>(false);

// Throws rather than handing out null, so the callers here use the reference without a check.
NetworkClient& Client() {
    NetworkClient* client = NetworkClient::Instance();
    if (!client) throw rt::Error("Cannot send a request: the application is quitting");
    return *client;
}

// The record is moved into shared ownership here, so its callbacks, uri and fields have to be set
// before the call.
template <class Record>
void Queue(Record request, const std::function<void()>& localEffect = {}) {
    Client().SendToServer(std::make_shared<Record>(std::move(request)), localEffect);
}

// Gives the request callbacks that end in `onOutcome`, with the reply or, on failure, with null. A
// reply that cannot be read is a failure.
template <class Reply>
void AwaitReply(NetEvent& request, std::function<void(const Reply*)> onOutcome) {
    // The callbacks capture copies, since the request is usually moved after they are set and a
    // reference to it would dangle.
    request.onFailed = [onOutcome] { onOutcome(nullptr); };
    request.onSuccess = [onOutcome, name = request.ClassName()](const std::string& text) {
        // The parsed reply lives only as long as this callback. An outcome handler gets a pointer
        // into it and must copy or share what it wants to keep.
        const platform::Result<Reply> reply = platform::json::Read<Reply>(text);
        if (!reply) rt::LogError("Cannot read the reply to {0}: {1}", name, reply.error());
        onOutcome(reply ? &*reply : nullptr);
    };
}

// Queues the request. If the server makes the game start over meanwhile, the outcome is dropped:
// the player record it was for is gone, and the scene that asked is on its way out.
template <class Reply, class Record>
void Ask(Record request, std::function<void(const Reply*)> onOutcome,
         const std::function<void()>& localEffect = {}) {
    const NetworkCore* core = &Client().networkCore();  // It holds the request, so it outlives it.
    // The restart count is taken now and compared when the reply comes. Sent at count 2 and
    // answered at count 3, the request ends in silence: the handler hears neither success nor
    // failure.
    AwaitReply<Reply>(request, [=, restarts = core->restartCount()](const Reply* reply) {
        if (core->restartCount() == restarts) onOutcome(reply);
    });
    Queue(std::move(request), localEffect);
}

// A must-send request whose local effect commits with it: the effect is applied right after the
// request is kept, and marked with the request's number in the save that writes it. A run that
// dies between the two leaves the mark behind the request, and the next run applies the effect
// (ApplyMissedLocalEffects).
template <class Reply, class Record>
void AskCommitted(Record request, std::function<void(const Reply*)> onOutcome,
                  std::function<void(const Record&)> effect) {
    // Same restart guard as in Ask. It holds back the outcome only; the local effect below does
    // not depend on it.
    const NetworkCore* core = &Client().networkCore();
    AwaitReply<Reply>(request, [=, restarts = core->restartCount()](const Reply* reply) {
        if (core->restartCount() == restarts) onOutcome(reply);
    });
    // The shared record is made here and not by Queue, because the effect needs a pointer to it:
    // messageIdx has to be read when the effect runs, not copied beforehand.
    auto kept = std::make_shared<Record>(std::move(request));
    const Record* record = kept.get();  // Held by the queue while the effect runs.
    Client().SendToServer(std::move(kept), [record, effect = std::move(effect)] {
        // Without the player's data the next run that has it applies the effect.
        if (!DataManager::HasUserInfo()) return;
        // Effect, mark and save belong together in this order. A save between the effect and the
        // mark could leave goods on disk with no sign that they were granted, and the next run
        // would grant them again.
        effect(*record);
        // A record without a positive number leaves the mark alone.
        if (record->messageIdx > 0) {
            int& mark = DataManager::StatisticInfo().lastAppliedRequest;
            // The mark never moves back: with the mark at 12, request 9 leaves it at 12.
            mark = std::max(mark, record->messageIdx);
        }
        DataManager::UserInfo().SaveDataToTextFile();
    });
}

// The bundle's items and price, as the shop's table states them.
std::pair<int, int> BundleOf(int iid, int bundleId) {
    // An item that the table lacks, like a bundle number outside 1 to 3, gives no items and a
    // price of 0.
    const ShopItemInfo* entry = DataManager::GameInfo().shopInfo.GetShopItemInfo(iid);
    if (!entry) return {0, 0};
    switch (bundleId) {
        case 1:
            return {entry->bundle_1_cnt, entry->bundle_1_price};
        case 2:
            return {entry->bundle_2_cnt, entry->bundle_2_price};
        case 3:
            return {entry->bundle_3_cnt, entry->bundle_3_price};
        default:
            return {0, 0};
    }
}

// Saved by the caller.
void EarnLevelCoins(int coins) {
    // A count of zero or less changes nothing; coins are never taken away here.
    if (coins > 0) DataManager::MyInfo().EarnCoin(coins);
}

// Saved by the caller.
void GrantItemBundle(int iid, int count, int price) {
    // A count of 0, the default of Net_IngameItemPurchase, skips the items, but the price is spent
    // all the same.
    if (count != 0) DataManager::MyInfo().UpdateReward(iid, count);
    DataManager::MyInfo().SpendCash(price);
}

// The jewel balance that the server states in its reply to a spend.
struct UseJewelBalance {
    // Optional, to tell a reply that states no balance from one that states 0.
    std::optional<int> remain_cash;
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, remain_cash); }
};
// An item purchase is answered with the balance inside `data`, a jewel use with the balance at the
// top level; ServerBalance picks the shape by request.
struct PurchaseBalance {
    UseJewelBalance data;
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, data); }
};

// The coins that the server states in its reply to a slot's purchase or change.
struct CoinBalance {
    // Empty when the reply states no coins; the local count then stands.
    std::optional<int> remain_coin;
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, remain_coin); }
};
// MapFields calls the base first so that `result` is read together with the coins; TakeCoins needs
// both.
struct CoinReply : Net_ResultBase {
    CoinBalance data;
    void MapFields(platform::json::Fields& fields) {
        Net_ResultBase::MapFields(fields);
        JSON_FIELDS(fields, data);
    }
};

// Requests that change the player's coins on the server.
bool ChangesCoins(const NetEvent& request) {
    // Passed to IsAnyUnsent to find out whether the local coins are ahead of the server's. A new
    // request that changes coins on the server has to be added here, or its coins would be
    // overwritten by an older count.
    return request.As<lark::Net_SelectEpisodeSlot>() || request.As<lark::Net_LevelEnd>();
}

// The slot of the current progress that a slot request names, decoded from its item code.
struct SlotChoice {
    // Slot and image count from 0 here, while the progress stores the image plus 1.
    int episodeCode = 0;
    int slot = 0;
    int image = 0;
};
// Reverses the item code by its decimal places. An offset of 21034 gives episode 2, sub number 1,
// slot 3 and image 4. The layout leaves one digit each for the sub number and the image and two
// for the slot.
SlotChoice ChoiceOf(const lark::Net_SelectEpisodeSlot& request) {
    // The code of all zeros is the base that every slot code starts from; without it the digits
    // would not line up.
    const int offset = request.itemID - GlobalFunctions::GetSlotItemCode(0, 0, 0, 0);
    const int episodeNo = offset / 10000;
    const int subNo = offset / 1000 % 10;
    return {GlobalFunctions::GetEpisodeCode(episodeNo, subNo), offset / 10 % 100, offset % 10};
}

// Whether the server took or refused a slot's purchase, applied to the progress: a purchase it
// took that a kill kept from the device is stored; one it refused is undone.
void TakeSlotVerdict(const lark::Net_SelectEpisodeSlot& request, bool took) {
    // Only purchases can be stored or undone; a change of a bought slot's item leaves the progress
    // as it is, even when refused.
    if (!request.isPurchase || !DataManager::HasEpisodeProgress()) return;
    EpisodeProgressContainer& progress = DataManager::EpisodeProgress();
    const SlotChoice choice = ChoiceOf(request);
    EpisodeProgressInfo* info = progress.Find(choice.episodeCode);
    // Progress that does not hold this episode, or has fewer slots, is left alone rather than
    // extended.
    if (!info || choice.slot >= std::ssize(info->selectedSlotItems)) return;
    int& stored = info->selectedSlotItems[choice.slot];
    // A bought slot holds its image plus 1, so image 0 is stored as 1 and still counts as bought.
    const bool bought = stored >= 1;
    // Device and server agree. This also makes a reply that is heard twice harmless, as the first
    // one has already brought them together.
    if (took == bought) return;
    if (took) {
        // The image comes from the request's item code, because the device has no record of the
        // choice in this case.
        stored = choice.image + 1;
    } else {
        rt::LogError("The server refused the purchase of slot {0} of episode {1}", choice.slot + 1,
                     choice.episodeCode);
        stored = EpisodeProgressInfo::kNoChoice;
    }
    // The episode now loaded is told as well, or it would go on with the old choice. It takes the
    // image counted from 0, hence the minus 1.
    if (progress.currentEpisodeData && progress.currentEpisodeCode == choice.episodeCode)
        progress.currentEpisodeData->UpdateProgressSlotData(choice.slot, stored - 1);
    progress.SaveDataToTextFile();
}

// Takes the server's coins only when no other coin request is unsent. If the server states 300
// while a level's end worth 50 waits, the device shows 350, and taking 300 would lose the 50 from
// view. The reply to the last waiting request settles the count.
void TakeCoins(const lark::Net_SelectEpisodeSlot& request,
                                         const std::string& reply) {
    const auto read = platform::json::Read<CoinReply>(reply);
    if (!read || !DataManager::HasUserInfo()) return;
    // Comes before the checks on the coins: the verdict on the slot holds even if the reply states
    // no count or other coin requests are waiting.
    TakeSlotVerdict(request, read->result);
    if (!read->data.remain_coin) return;
    // Coins still on their way are in the local count but not yet in the server's.
    if (Client().networkCore().IsAnyUnsent(ChangesCoins, request.messageIdx)) return;
    UserBasicInfo& info = DataManager::MyInfo();
    if (info.GetCoin() == *read->data.remain_coin) return;
    rt::LogWarning("The server counts {0} coins, the device {1}", *read->data.remain_coin,
                   info.GetCoin());
    info.coin = *read->data.remain_coin;
    DataManager::UserInfo().SaveDataToTextFile();
    UILobbyMain::UpdateTopUIInfo();
}

// Serves twice in TakeServerFigures: to pick the replies that state a jewel balance, and to look
// for other spends not yet sent.
bool SpendsJewels(const NetEvent& request) {
    return request.As<lark::Net_UseJewel>() || request.As<lark::Net_IngameItemPurchase>();
}

// Expects a request that SpendsJewels accepts; whatever is not a jewel use is read as an item
// purchase. Empty when the reply cannot be read or states no balance.
std::optional<int> ServerBalance(const NetEvent& request, const std::string& reply) {
    if (request.As<lark::Net_UseJewel>()) {
        const auto read = platform::json::Read<UseJewelBalance>(reply);
        return read ? read->remain_cash : std::nullopt;
    }
    const auto read = platform::json::Read<PurchaseBalance>(reply);
    return read ? read->data.remain_cash : std::nullopt;
}

// Whether the reply's `data` may replace local data.
template <class Reply>
bool Delivers(const Reply* reply) {
    // No reply, a refusal and a reply without data all count as the same failure, so a caller may
    // dereference `data` after a true answer.
    return reply && reply->result && reply->data;
}

}  // namespace

// The completion has no flag for failure: it gets a VersionData either way, and the reference is
// good only during the call.
void NetworkMessageFunctions::Net_CheckVersion(rt::Delegate<const VersionData&> completion) {
    Ask<Net_CheckVersion_Result>(lark::Net_CheckVersion{{}, "en"}, [=](const auto* reply) {
        if (Delivers(reply)) return completion(*reply->data);
        completion({.bundle_ver = rt::Preferences::Current().GetInt("AssetBundleVersion")});
    });
}

void NetworkMessageFunctions::Net_Login(Done completion, std::string adID, std::string fb_uid) {
    lark::Net_Login request{{}, std::move(adID), std::move(fb_uid)};
    Ask<Net_Login_Result>(std::move(request), [=](const auto* reply) {
        // A positive result with an empty account id is not a login.
        const bool loggedIn = Delivers(reply) && !reply->data->GetVLUID().empty();
        loggedInThisRun = loggedIn;
        if (loggedIn) {
            // User and game data are set before the parked requests are started and before the
            // completion runs, so both work with the new account.
            DataManager::Instance()->SetUserDataFromServer(reply->data);
            DataManager::Instance()->SetGameDataFromServer(reply->game_spec);
            Client().ProcessUnsentMessages();  // Purchase checks may be waiting for the account id.
        }
        completion(loggedIn);
    });
}

bool NetworkMessageFunctions::HasLoggedInThisRun() {
    return loggedInThisRun;
}

void NetworkMessageFunctions::Net_AuthDevice(rt::Delegate<const std::string&> completion) {
    // Made shared from the start, since it skips Ask and Queue and is sent directly. The restart
    // count is not compared on this path.
    const auto request = std::make_shared<lark::Net_AuthDevice>();
    AwaitReply<Net_AuthDevice_Result>(*request, [=](const auto* reply) {
        if (!Delivers(reply)) return completion({});
        // For a device already known, the completion gets the fixed text kKnownDevice and not the
        // account id.
        completion(reply->data->is_new ? reply->data->vl_uid : NetworkCore::kKnownDevice);
    });
    Client().SendToServerImmidiately(request);
}

void NetworkMessageFunctions::Net_PiggyBankInfo(Done completion) {
    Ask<Net_PiggyBankResult>(Net_PiggyBank{}, [=](const auto* reply) {
        if (!Delivers(reply)) return completion(false);
        PiggyBankInfo& bank = DataManager::ContentsDataInfo().PiggyBankInfo();
        bank.piggyBankData = *reply->data;
        // Set after the copy, which replaces the whole record and would overwrite the flag.
        bank.piggyBankData.isLoaded = reply->data->code == kPiggyBankLoadedCode;
        // Observers are told last, so that they find the new bank data when they read it.
        bank.piggyBankSaveCountObsever.Set(reply->data->piggySavedCoin);
        bank.dataChangeObserver.Invoke();
        completion(true);
    });
}

void NetworkMessageFunctions::Net_LoadLevel(rt::Delegate<Level> completion, std::string vl_uid,
                                            int gid) {
    Net_LevelLoad request{{{}, gid}};
    request.vl_uid = std::move(vl_uid);
    Ask<Net_LevelLoadResult>(std::move(request), [=](const auto* reply) {
        // A reply for another level is treated like a failure, so it neither enters the store nor
        // reaches the caller.
        if (Delivers(reply) && reply->data->gid == gid) {
            DataManager::LevelData().UpdateLevelData(reply->data);
            completion(reply->data);
        } else {
            rt::Log("offline level data 사용");
            completion(DataManager::LevelData().GetLevelData(gid));
        }
    });
}

void NetworkMessageFunctions::Net_LoadNewLevels(
    rt::Delegate<const std::vector<Level>&, int> completion, int startLevel, int endLevel,
    int gameLevelVersion) {
    lark::Net_LoadNewLevels request{{}, startLevel, endLevel, gameLevelVersion};
    Ask<Net_LoadNewLevelsResult>(std::move(request), [=](const auto* reply) {
        // The version goes back unchanged with an empty list, so a caller that keeps the answered
        // version does not move past levels it never got.
        if (!reply || !reply->result) return completion({}, gameLevelVersion);
        completion(reply->levelDataList, reply->game_level_version);
    });
}

// The completion's false covers a refusal, a failed send and an unreadable reply alike.
void NetworkMessageFunctions::Net_LevelStart(int gid, Done completion) {
    lark::Net_LevelStart request;
    request.gid = gid;
    Ask<NetLevelStartResult>(std::move(request),
                             [=](const auto* reply) { completion(reply && reply->result); });
}

// No callbacks are set, so neither a refusal nor a failure is noticed here; the same goes for the
// three level counters below.
void NetworkMessageFunctions::Net_TutorialFinish(int tutorialIndex) {
    Queue(lark::Net_TutorialFinish{{}, tutorialIndex});
}

void NetworkMessageFunctions::Net_LevelStartCount(int gid) {
    Queue(lark::Net_LevelStartCount{{{}, gid}});
}

void NetworkMessageFunctions::Net_LevelSuccessCount(int gid) {
    Queue(lark::Net_LevelSuccessCount{{{}, gid}});
}

void NetworkMessageFunctions::Net_LevelFailCount(int gid) {
    Queue(lark::Net_LevelFailCount{{{}, gid}});
}

// The coins are earned when the request is kept, whatever gameResult says, and not when the reply
// comes. The completion only reports: the server's coins after a reply, the caller's own count
// with false after a failure.
void NetworkMessageFunctions::Net_LevelEnd(int gid, bool gameResult, std::vector<int> remainItems,
                                           int earnCoins, int remainMoves, bool viewAd,
                                           bool useCash, rt::Delegate<bool, int> completion) {
    // Tells the server which version of the result table the device had when it sent these coins.
    const int tableVersion = DataManager::GameInfo().GetTableVersion(
        static_cast<int>(Enum_TableType::GameResulCalcTable));
    lark::Net_LevelEnd request{
        {},        gid,         tableVersion, gameResult, std::move(remainItems),
        earnCoins, remainMoves, viewAd,       useCash};
    // The effect is spelled out as a std::function because Record is deduced from that parameter
    // too, and a bare lambda gives the compiler nothing to deduce from. It reads the coins from
    // the kept record, the same figure that ApplyMissedLocalEffects would use.
    AskCommitted<NetLevelEndResult>(
        std::move(request), std::function<void(const NetLevelEndResult*)>([=](const auto* reply) {
            if (reply) return completion(reply->result, reply->ResultCoinFromServer());
            // Parked, and sent again later: not a fault of the game's.
            rt::Log("여기서 전송 실패 했을때 오프라인에서 계산해서 전달하도록 하자.");
            completion(false, earnCoins);
        }),
        std::function<void(const lark::Net_LevelEnd&)>(
            [](const lark::Net_LevelEnd& kept) { EarnLevelCoins(kept.earn_coins); }));
}

void NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID aid) {
    rt::Log("Net View Request");
    Queue(lark::Net_ADView{{}, static_cast<int>(aid)});
}

void NetworkMessageFunctions::Net_ADReward(int rewardId, int rewardNum,
                                           rt::Delegate<bool, int> completion, bool grants) {
    // Stays empty without `grants`, which Queue takes as no local effect.
    std::function<void()> grant;
    if (grants) {
        grant = [rewardId, rewardNum] {
            DataManager::MyInfo().UpdateItemCount(rewardId, rewardNum);
            DataManager::UserInfo().SaveDataToTextFile();
        };
    }
    // Goes through Ask, so the grant carries no mark and ApplyMissedLocalEffects does not look for
    // it.
    Ask<Net_ADRewardResult>(
        lark::Net_ADReward{{}, rewardId, rewardNum},
        [=](const auto* reply) {
            if (!reply) return completion(false, 0);
            completion(reply->result, reply->data.remain_item);
        },
        grant);
}

// The request carries only the type of use; the price serves the local spend alone and cannot be
// read back from a kept request.
void NetworkMessageFunctions::Net_UseJewel(Enum_JewelUseType type, int price, Done completion) {
    Ask<Net_UseJewelResult>(
        lark::Net_UseJewel{{}, type},
        [=](const auto* reply) { completion(reply && reply->result); },
        [price] { PaymentManager::Instance()->SpendJewel(price); });
}

// Price and count are not part of the request, which names only the item and the bundle. The zeros
// answered on failure mean that nothing is known, not that the player has none left.
void NetworkMessageFunctions::Net_IngameItemPurchase(int iid, int bundleId, int price,
                                                     rt::Delegate<bool, int, int> completion,
                                                     int count) {
    lark::Net_IngameItemPurchase request{{}, iid, bundleId};
    AskCommitted<Net_IngameItemPurchaseResult>(
        std::move(request),
        std::function<void(const Net_IngameItemPurchaseResult*)>([=](const auto* reply) {
            if (!reply) return completion(false, 0, 0);
            completion(reply->result, reply->data.remain_cash, reply->data.remain_item);
        }),
        std::function<void(const lark::Net_IngameItemPurchase&)>(
            [price, count](const lark::Net_IngameItemPurchase& kept) {
                GrantItemBundle(kept.iid, count, price);
            }));
}

void NetworkMessageFunctions::ApplyMissedLocalEffects(const NetworkCore& core) {
    // Returns without touching the mark, so a later call, with the data loaded, still finds
    // everything that is owed.
    if (!DataManager::HasInstance() || !DataManager::Instance()->HasAllData()) return;
    int& mark = DataManager::StatisticInfo().lastAppliedRequest;
    // Without a mark there is nothing to compare the numbers with, and applying every unsent
    // request could grant things twice.
    if (mark == UserStatisticInfo::kNoMark) return;
    std::vector<std::shared_ptr<NetEvent>> missed;
    // Used as a walk over the unsent requests: the predicate collects and answers false, so that
    // no match ends the search early. Clones are collected, and the effects are applied after the
    // walk.
    std::ignore = core.IsAnyUnsent(
        [&](const NetEvent& request) {
            // These are the two requests sent through AskCommitted. Another one sent that way
            // needs its type here and a branch in the loop below.
            const bool withEffect =
                request.As<lark::Net_IngameItemPurchase>() || request.As<lark::Net_LevelEnd>();
            // With the mark at 12 and unsent purchases 11 and 14, only 14 is missed: 11 was
            // applied and saved before the run ended.
            if (withEffect && request.messageIdx > mark &&
                !core.WasNumberedAnew(request.messageIdx))
                missed.push_back(request.Clone());
            return false;
        },
        std::numeric_limits<int>::min());
    if (missed.empty()) return;
    // Effects are applied in the order of the request numbers, lowest first, so the mark rises
    // step by step.
    std::ranges::sort(missed, {}, &NetEvent::messageIdx);
    for (const std::shared_ptr<NetEvent>& request : missed) {
        if (const auto* purchase = request->As<lark::Net_IngameItemPurchase>()) {
            // The record holds only ids, so count and price come from the shop's table as it
            // stands in this run.
            const auto [count, price] = BundleOf(purchase->iid, purchase->bundle_id);
            rt::Log("The items bought by request {0} come now: {1} of item {2}",
                    request->messageIdx, count, purchase->iid);
            GrantItemBundle(purchase->iid, count, price);
        } else if (const auto* levelEnd = request->As<lark::Net_LevelEnd>()) {
            rt::Log("The coins of level {0} come now: {1}", levelEnd->gid, levelEnd->earn_coins);
            EarnLevelCoins(levelEnd->earn_coins);
        }
        mark = std::max(mark, request->messageIdx);
    }
    // One write for all effects and the mark. A run that dies before it leaves the file as it was,
    // and the next run starts over with the same list.
    DataManager::UserInfo().SaveDataToTextFile();
}

// Sorts the reply by request type: level ends and slots have their own handling, jewel spends go
// on below, and the rest is ignored.
void NetworkMessageFunctions::TakeServerFigures(const NetEvent& request, const std::string& reply) {
    if (request.As<lark::Net_LevelEnd>()) return TakeServerCoins(request, reply);
    if (const auto* slot = request.As<lark::Net_SelectEpisodeSlot>()) return TakeCoins(*slot, reply);
    if (!SpendsJewels(request)) return;
    const std::optional<int> balance = ServerBalance(request, reply);
    if (!balance) return;
    // Spends still on their way are in the local balance but not yet in the server's.
    const NetworkCore& core = Client().networkCore();
    // From 100 jewels, spends of 20 and 10 leave 70 on the device. The reply to the first states
    // 80 while the second is unsent, so it is skipped; the reply to the second states 70 and is
    // taken.
    if (core.IsAnyUnsent(SpendsJewels, request.messageIdx)) return;
    // The difference is only logged; the server's balance is taken below in either case.
    if (const int local = DataManager::MyInfo().GetCash(); local != *balance) {
        rt::LogError(request.As<lark::Net_UseJewel>() ? "Move5 remain cash error : {0}/{1}"
                                                      : "Total Cash Error : {0}/{1}",
                     local, *balance);
    }
    PaymentManager::Instance()->TakeServerBalance(*balance);
}

// Expects a Net_LevelEnd, since the cast below is dereferenced unchecked; TakeServerFigures tests
// the type first. The local coins already include earn_coins, so only the difference from the
// server's count is added.
void NetworkMessageFunctions::TakeServerCoins(const NetEvent& request, const std::string& reply) {
    struct ServerCoins {
        std::optional<int> user_earn_coins;
        void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, user_earn_coins); }
    };
    struct Answer {
        bool result = false;
        ServerCoins data;
        void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, result, data); }
    };
    const auto read = platform::json::Read<Answer>(reply);
    if (!read || !read->result || !read->data.user_earn_coins || !DataManager::HasUserInfo())
        return;
    const auto& levelEnd = *request.As<lark::Net_LevelEnd>();
    // Any count a reply states: in 64 bits, and the coins never below 0 nor past the top.
    const std::int64_t difference = std::int64_t{*read->data.user_earn_coins} - levelEnd.earn_coins;
    // Holds the number of the latest request whose coins were corrected, and is saved with the
    // player's data so that it outlasts a kill.
    int& corrected = DataManager::StatisticInfo().lastCorrectedRequest;
    // A reply heard again (a re-send after a kill) corrects nothing more.
    if (difference == 0 || request.messageIdx <= corrected) return;
    rt::Log("The server counts {0} coins for level {1}, not {2}", *read->data.user_earn_coins,
            levelEnd.gid, levelEnd.earn_coins);
    UserBasicInfo& player = DataManager::MyInfo();
    // If the server counts 70 for a level that earned 100, the difference is -30. A player who has
    // only 10 left loses 10 and ends at 0.
    player.coin = SaturatingAdd(player.coin, std::max<std::int64_t>(difference, -player.coin));
    // Set before the save, so the corrected coins and the mark reach the disk in the same write.
    corrected = request.messageIdx;
    DataManager::UserInfo().SaveDataToTextFile();
}

// Only reports the use; the local item count is not changed here.
void NetworkMessageFunctions::Net_IngameItemUse(int iid) {
    Queue(lark::Net_IngameItemUse{{}, iid});
}

void NetworkMessageFunctions::Net_Purchase_HardCurrency(std::string productID,
                                                        Enum_PurchaseType type,
                                                        const std::string& receipt,
                                                        rt::Delegate<bool, bool> completion,
                                                        const std::function<void()>& localEffect) {
    const AOSReceipt parsed(receipt);
    const std::optional<ReceiptSignedData> signedData = parsed.GetSignedData();
    if (!signedData) {
        rt::LogError("The receipt for {0} holds no signed purchase", productID);
        // Put off to the next frame because a completion must not run before its sender has
        // returned.
        rt::OnNextFrame(nullptr, [=] { completion(false, false); });
        return;
    }

    // The payload is dereferenced only after the check for signed data above. Any type other than
    // cash is sent as a package.
    lark::Net_Purchase_HardCurrency request{{},
                                            std::move(productID),
                                            type == Enum_PurchaseType::cash ? "cash" : "package",
                                            signedData->Json(),
                                            parsed.payload->signature};
    Ask<Net_Purchase_HardCurrencyResult>(
        std::move(request),
        [=](const auto* reply) {
            if (!reply) return completion(false, false);
            completion(reply->result, reply->data.isSuccess);
        },
        localEffect);
}

void NetworkMessageFunctions::Net_SetEpisodePrologue(int episodeCode, int episodeType,
                                                     const std::function<void()>& localEffect) {
    lark::Net_SetEpisodePrologue request{{{}, episodeCode}};
    // The path depends on the episode type, so it is filled in per request, and before the record
    // is moved into the queue.
    request.uri = request.kRoute.Path(episodeType);
    Queue(std::move(request), localEffect);
}

void NetworkMessageFunctions::Net_SwitchEpisode(int episodeCode, int episodeType) {
    lark::Net_SwitchEpisode request{{{}, episodeCode}};
    request.uri = request.kRoute.Path(episodeType);
    Queue(std::move(request));
}

void NetworkMessageFunctions::Net_EpisodeClear(int episodeCode, Done completion,
                                               const std::function<void()>& localEffect) {
    // Unlike the prologue and the switch, a clear takes no episode type: its path is built with 0.
    lark::Net_EpisodeClear request{{{}, episodeCode}};
    request.uri = request.kRoute.Path(0);
    Ask<Net_EpisodeClear_Result>(
        std::move(request), [=](const auto* reply) { completion(reply && reply->result); },
        localEffect);
}

void NetworkMessageFunctions::Net_SelectEpisodeSlot(int episodeNo, int episodeSubNo, int slotNo,
                                                    int imageIdx, int price,
                                                    rt::Delegate<bool, int> completion,
                                                    const std::function<void()>& localEffect) {
    lark::Net_SelectEpisodeSlot request{{}, episodeNo, episodeSubNo, slotNo, imageIdx, price};
    request.uri = request.kRoute.Path(0);
    // The same reply is also read by TakeCoins, which stores the coins and the verdict. This
    // callback changes no data and only informs the caller.
    Ask<CoinReply>(
        std::move(request),
        [=](const auto* reply) {
            // Read when the outcome arrives, so it includes what was earned or spent since
            // sending; 0 when no player data is loaded.
            const int local = DataManager::HasUserInfo() ? DataManager::MyInfo().GetCoin() : 0;
            if (!reply) return completion(false, local);
            completion(reply->result, reply->data.remain_coin.value_or(local));
        },
        localEffect);
}

}  // namespace lark
