/*
 * Plays the game's backend on a loopback server, with one in-memory record per device. Answer
 * holds the mutex for the whole request: it asks the fault plan, finds the device's record and
 * lets Apply run the route registered for the path. Routes marked mustSend run once per device id
 * and message index; a re-send gets the stored reply, so nothing is charged or granted twice.
 * Routes change the record and build their JSON by hand, and tests inspect the record through
 * device.
 */
#include "tests/support/GameServerDouble.h"

#include <algorithm>
#include <regex>

#include <nlohmann/json.hpp>

#include "net/NetworkDefines.h"
#include "platform/crypto/RsaKey.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "services/store/AOSReceipt.h"
#include "services/store/ProductList.h"

namespace lark::test {
namespace {

using Fault = GameServerDouble::Fault;

// The header of every request, and the fields that the built-in routes read.
struct Body {
    // Together with device_id this is the key by which Apply recognizes a re-send.
    int messageIdx = 0;
    std::string vl_uid;
    std::string device_id;
    int type = 0;
    int iid = 0;
    int bundle_id = 0;
    int earn_coins = 0;
    int reward_num = 0;
    std::string productID;
    std::string purchase_type;
    std::string purchase_data;
    std::string data_signature;
    std::string fb_uid;
    int itemID = 0;
    bool isPurchase = false;
    int episodeCode = 0;
    int tutorial_index = 0;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, messageIdx, vl_uid, device_id, type, iid, bundle_id, earn_coins,
                    reward_num, productID, purchase_type, purchase_data, data_signature, fb_uid,
                    itemID, isPurchase, episodeCode, tutorial_index);
    }
};

// A body that fails to parse is not refused here; the route goes on with whatever the fields hold,
// starting from the defaults above.
Body Read(const std::string& body) {
    Body read;
    std::ignore = platform::json::ReadInto(body, read);
    return read;
}

// The client joins the base address and the path with two slashes.
std::string PathOf(std::string path) {
    while (path.starts_with("//")) path.erase(0, 1);
    // "//auth/login" comes out as "/auth/login"; double slashes further along are kept.
    return path;
}

// A re-send may be marked as one and may have been given the account meanwhile.
std::string Identity(const std::string& path, const std::string& body) {
    // Cuts out the key and its value but leaves the comma: {"messageIdx":4,"vl_uid":"account-1"}
    // becomes {"messageIdx":4,}. Two bodies therefore compare equal only if they hold the same
    // fields in the same order.
    static const std::regex kChanging(R"re("(isFromFailedCache|vl_uid|version)":("[^"]*"|\w+))re");
    return path + " " + std::regex_replace(body, kChanging, "");
}

// The views may point into temporaries such as std::to_string results. Those live until the full
// expression with the call ends, and by then the text has been copied.
std::string Text(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text.append(part);
    return text;
}

// The opening of a jewel reply: a spend that the balance does not cover is NotEnoughCoin.
std::string Verdict(bool enough) {
    // The object is left open: the caller appends its balance fields and the closing brace.
    return enough ? R"({"result":true,"error":0)" : R"({"result":false,"error":2)";
}

// A refused spend also travels with status 200; the refusal is in the body.
GameServerDouble::Reply Ok(std::string body = R"({"result":true})") {
    return {200, std::move(body)};
}

// What the server reads of a signed purchase.
struct SignedPurchase {
    std::string orderId;
    std::string productId;
    // Starts at -1 because 0 is the state that the purchase route accepts, so a receipt that sets
    // no state is refused.
    int purchaseState = -1;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, orderId, productId, purchaseState);
    }
};

// Item ids, used as keys of Device::items. Both fall in the 2 to 8 range that ItemList reports.
constexpr int kHammer = 2;
constexpr int kWild = 8;

// As the game grants it.
void Credit(GameServerDouble::Device& device, const std::string& productId) {
    // The last branch takes any product left over for the piggy bank, so the caller must have
    // checked that the product is registered.
    if (const std::optional<int> jewels = JewelsOfPack(productId)) {
        device.jewels += *jewels;
    } else if (productId == kStarterPackId) {
        device.jewels += 1000;
        device.items[kHammer] += 2;
        device.items[kWild] += 2;
    } else if (productId == kSpecialOfferId) {
        device.jewels += 300;
        device.items[kHammer] += 3;
        device.unlimitedLifeSeconds += 10800;
    } else {
        // Pays out piggyNeedCoin jewels and starts the savings again from zero.
        device.jewels += device.piggyNeedCoin;
        device.piggySavedCoin = 0;
    }
}

// Every item and booster, as a server lists them.
std::string ItemList(const GameServerDouble::Device& device) {
    constexpr int kFirstItem = 2;
    constexpr int kLastItem = 8;
    std::string list;
    // An item the device has no entry for is listed with a count of 0, so the list has seven
    // entries whatever the device owns.
    for (int iid = kFirstItem; iid <= kLastItem; ++iid) {
        const auto count = device.items.find(iid);
        list += Text({list.empty() ? "" : ",", R"({"iid":)", std::to_string(iid), R"(,"item_cnt":)",
                      std::to_string(count == device.items.end() ? 0 : count->second), "}"});
    }
    return "[" + list + "]";
}

// Paths that get a plain success which still goes through the re-send check and into the applied
// list. Several are given a fuller route afterwards, which replaces the plain one.
constexpr const char* kMustSendPaths[] = {"/game/start",
                                          "/game/end",
                                          "/logs/set_tutorial",
                                          "/item/use",
                                          "/ad/get_reward",
                                          "/ad/view",
                                          "/shop/buy/cash",
                                          "/saveLevelStartCount",
                                          "/saveLevelSuccessCount",
                                          "/saveFailCount",
                                          "/logs/set_prologue",
                                          "/episode/save",
                                          "/episode_special/save",
                                          "/episode/clear",
                                          "/episode_special/clear"};

}  // namespace

// Counts requests that ran a mustSend route. A re-send adds to repeats instead, so one purchase
// sent three times counts as 1.
int GameServerDouble::Device::AppliedTo(std::string_view path) const {
    return static_cast<int>(
        std::ranges::count_if(applied, [path](const Applied& a) { return a.path == path; }));
}

GameServerDouble::GameServerDouble(Scheme scheme) : loopback_(scheme) {
    // The order matters: AddGameRoutes registers plain answers for paths such as /episode/save,
    // and AddEpisodeRoutes then replaces them. The responder is set last, when the table is full.
    AddGameRoutes();
    AddEpisodeRoutes();
    loopback_.SetResponder(
        [this](const LoopbackServer::Request& request) { return Answer(request); });
}

void GameServerDouble::AddGameRoutes() {
    // Gives a device an account only if it has none, numbering them account-1, account-2 and so on
    // across all devices. The routes capture it by copy, as this local is gone when they run.
    const auto newAccount = [this](Device& device) {
        if (device.account.empty()) device.account = "account-" + std::to_string(++accounts_);
    };
    On(
        "/auth/device",
        [newAccount](Device& device, const std::string&) {
            // A device that already logged in counts as known too, since login also creates the
            // account.
            if (!device.account.empty()) return Ok(R"({"result":true,"data":{"is_new":false}})");
            newAccount(device);
            return Ok(Text(
                {R"({"result":true,"data":{"is_new":true,"vl_uid":")", device.account, R"("}})"}));
        },
        false);
    On(
        "/auth/login",
        [this, newAccount](Device& device, const std::string&) {
            newAccount(device);
            // The spec is pasted in as raw JSON beside "data", so it must be a valid JSON value.
            // When it is empty the key is left out.
            const std::string spec = gameSpec_.empty() ? "" : ",\"game_spec\":" + gameSpec_;
            std::string tutorials;
            for (const int tutorial : device.tutorialProgressList)
                tutorials += (tutorials.empty() ? "" : ",") + std::to_string(tutorial);
            return Ok(Text({R"({"result":true,"data":{"myInfo":{"vl_uid":")", device.account,
                            R"(","coin":)", std::to_string(device.coins), R"(,"cash":)",
                            std::to_string(device.jewels), R"(,"myItemList":)", ItemList(device),
                            R"(},"tutorialProgressList":[)", tutorials, "]}", spec, "}"}));
        },
        false);
    On(
        "/ev_piggy_bank/info",
        [](Device& device, const std::string&) {
            return Ok(
                Text({R"({"result":true,"data":{"code":)", std::to_string(device.piggyCode),
                      R"(,"pid":1,"piggyNum":1,"piggyEachCoin":)",
                      std::to_string(device.piggyEachCoin), R"(,"piggyNeedCoin":)",
                      std::to_string(device.piggyNeedCoin), R"(,"piggySavedCoin":)",
                      std::to_string(device.piggySavedCoin), R"(,"piggyDiscountRate":30}})"}));
        },
        false);
    // Replies with the balance after the decision. At a price of 30, a balance of 100 becomes 70,
    // while a balance of 20 is refused and reported as 20.
    On(
        "/cash/use",
        [this](Device& device, const std::string& body) {
            const int price = jewelUsePrices_[Read(body).type];
            const bool enough = device.jewels >= price;
            if (enough) device.jewels -= price;
            return Ok(
                Text({Verdict(enough), R"(,"remain_cash":)", std::to_string(device.jewels), "}"}));
        },
        true);
    On(
        "/item/buy",
        [this](Device& device, const std::string& body) {
            const Body read = Read(body);
            const int price = itemPrices_[read.bundle_id];
            const bool enough = device.jewels >= price;
            if (enough) {
                device.jewels -= price;
                const auto bundle = bundleCounts_.find(read.bundle_id);
                // Price and count go by bundle, but the credit goes to the item id in the request.
                // With SetItemPrice(5, 100, 3), a buyer with 250 jewels is left with 150 and gains
                // 3; a bundle without a count gives 1.
                device.items[read.iid] += bundle == bundleCounts_.end() ? 1 : bundle->second;
            }
            return Ok(
                Text({Verdict(enough), R"(,"data":{"remain_cash":)", std::to_string(device.jewels),
                      R"(,"remain_item":)", std::to_string(device.items[read.iid]), "}}"}));
        },
        true);
    // Has to come before the fuller routes below for the same paths, because On overwrites and the
    // last registration wins.
    for (const char* path : kMustSendPaths) {
        On(
            path, [](Device&, const std::string&) { return Ok(); }, true);
    }
    On(
        "/shop/buy/cash",
        [this](Device& device, const std::string& body) {
            const Body read = Read(body);
            // The signature is checked against the unescaped text, so unescaping comes first.
            const std::string data = UnescapeFromUrl(read.purchase_data);
            SignedPurchase purchase;
            const bool readable = static_cast<bool>(platform::json::ReadInto(data, purchase));
            const std::string_view type = IsPackage(purchase.productId) ? "package" : "cash";
            // Every condition must hold. The product and type named in the request have to agree
            // with the signed data, so a receipt for one product cannot be used to claim another.
            // With no store key set, each purchase is refused.
            const bool valid = readable && !storeKey_.empty() &&
                               platform::VerifyRsaSignature(storeKey_, data, read.data_signature) &&
                               read.productID == purchase.productId &&
                               IsRegisteredProduct(purchase.productId) &&
                               purchase.purchaseState == 0 && read.purchase_type == type;
            if (!valid) {
                // The refusal is a normal reply with isSuccess false, and Apply stores it: sending
                // the same message index again repeats it even if the key has been set since.
                ++device.refusedPurchases;
                return Ok(R"({"result":true,"data":{"isSuccess":false}})");
            }
            // Guards against the same order arriving under a new message index, which the re-send
            // check does not catch. It answers success again but credits nothing.
            if (std::ranges::find(device.orders, purchase.orderId) == device.orders.end()) {
                device.orders.push_back(purchase.orderId);
                Credit(device, purchase.productId);
            }
            return Ok(R"({"result":true,"data":{"isSuccess":true}})");
        },
        true);
    On(
        "/saveLevelSuccessCount",
        [](Device& device, const std::string&) {
            // Each counted win fills the piggy bank by one step; a re-send adds nothing, as Apply
            // does not run the route again.
            device.piggySavedCoin += device.piggyEachCoin;
            return Ok();
        },
        true);
    // The coins of a won level: the level's count, or the record's own answer; kept.
    On(
        "/game/end",
        [](Device& device, const std::string& body) {
            // A clearCoins value in the record overrides the request: with earn_coins 50 and
            // clearCoins 80, the device gains 80 and the reply says 80.
            const int coins = device.clearCoins.value_or(Read(body).earn_coins);
            device.coins += coins;
            return Ok(Text(
                {R"({"result":true,"data":{"user_earn_coins":)", std::to_string(coins), "}}"}));
        },
        true);
    // Echoes the requested number as the remaining count and leaves the device's items as they
    // are.
    On(
        "/ad/get_reward",
        [](Device&, const std::string& body) {
            return Ok(Text({R"({"result":true,"data":{"remain_item":)",
                            std::to_string(Read(body).reward_num), "}}"}));
        },
        true);
}

// The shipped episodes' slot prices, from their packages.
std::map<int, int> ShippedSlotPrices() {
    std::map<int, int> prices;
    for (const char* name : {"episodedata001-1", "episodedata001-2"}) {
        const auto path = std::filesystem::path(LARKSPIRE_ASSETS_DIR) / "AssetBundleFiles" /
                          (std::string(name) + ".json");
        const auto bytes = platform::ReadFile(path);
        // A package that cannot be read or parsed is skipped. Its slots then have no price, and
        // /episode/save refuses them unless a test sets one with SetSlotPrice.
        if (!bytes) continue;
        const auto json = nlohmann::json::parse(*bytes, nullptr, false);
        if (json.is_discarded()) continue;
        for (const auto& slot : json["records"][name]["listDecorationSlots"])
            prices[slot["slotID"].get<int>()] = slot["price"].get<int>();
    }
    return prices;
}

void GameServerDouble::AddEpisodeRoutes() {
    slotPrices_ = ShippedSlotPrices();
    On(
        "/episode/save",
        [this](Device& device, const std::string& body) {
            const Body read = Read(body);
            // The item code: 10000011 + 10000 episode + 1000 sub-number + 10 slot + item.
            const int offset = read.itemID - 10000011;
            // For episode 1, sub-number 2, slot 3, item 1 the id is 10012042, so the offset is
            // 12031. That gives code 10000 + 10 + 2 = 10012 and slot id 1001200 + 3 + 1 = 1001204:
            // slots count from 0 in the item code and from 1 in the slot id.
            const int code = 10000 + offset / 10000 * 10 + offset / 1000 % 10;
            const int slotId = code * 100 + offset / 10 % 100 + 1;
            const auto price = slotPrices_.find(slotId);
            const bool bought = device.slotItems.contains(slotId);
            bool took = false;
            if (price != slotPrices_.end()) {
                // Buying a slot a second time is refused even when the coins suffice, and so is
                // changing the item of a slot not yet bought. A slot without a known price is
                // refused either way.
                if (read.isPurchase && !bought && device.coins >= price->second) {
                    device.coins -= price->second;
                    took = true;
                } else if (!read.isPurchase && bought) {
                    took = true;  // A change of a bought slot's item is free.
                }
            }
            // The last digit of the offset is the chosen item, 1 in the example above.
            if (took) device.slotItems[slotId] = offset % 10;
            return Ok(Text({took ? R"({"result":true,"error":0)" : R"({"result":false,"error":2)",
                            R"(,"data":{"remain_coin":)", std::to_string(device.coins), "}}"}));
        },
        true);
    On(
        "/episode/clear",
        [](Device& device, const std::string& body) {
            // The episode's reward, as the game grants it: once per episode.
            const int code = Read(body).episodeCode;
            // Keeps the reward to one per episode even when the clear comes under a different
            // message index.
            if (std::ranges::find(device.cleared, code) == device.cleared.end()) {
                device.cleared.push_back(code);
                device.coins += 100;
            }
            return Ok();
        },
        true);
    On(
        "/logs/set_prologue",
        [](Device& device, const std::string& body) {
            device.prologues.push_back(Read(body).episodeCode);
            return Ok();
        },
        true);
    On(
        "/logs/set_tutorial",
        [](Device& device, const std::string& body) {
            // Takes the reported tutorial off the list, so the next login no longer names it. An
            // index that is not there changes nothing.
            std::erase(device.tutorialProgressList, Read(body).tutorial_index);
            return Ok();
        },
        true);
    // Not a mustSend route, so it runs on each request and leaves no entry in applied. Running it
    // twice gives the same result, as it sets a value and adds nothing.
    On(
        "/episode/move",
        [](Device& device, const std::string& body) {
            device.episodeCode = Read(body).episodeCode;
            return Ok();
        },
        false);
}

void GameServerDouble::SetSlotPrice(int slotId, int price) {
    const std::lock_guard lock(mutex_);
    slotPrices_[slotId] = price;
}

// Only login looks at the social id; other paths go by device id alone. Asking for an unknown
// device creates its record.
GameServerDouble::Device& GameServerDouble::RecordFor(const std::string& path,
                                                      const std::string& deviceId,
                                                      const std::string& socialId) {
    if (path != "/auth/login" || socialId.empty()) return devices_[deviceId];
    // The first login with a social id links it to the device's record.
    const auto link = socialLinks_.try_emplace(socialId, deviceId).first;
    return devices_[link->second];
}

std::string GameServerDouble::linkedDevice(const std::string& socialId) const {
    const std::lock_guard lock(mutex_);
    const auto found = socialLinks_.find(socialId);
    return found == socialLinks_.end() ? std::string{} : found->second;
}

// Registering a path again replaces its route. Routes run while Answer holds mutex_, which is why
// they use the members directly and not the locking setters.
void GameServerDouble::On(const std::string& path, Route route, bool mustSend) {
    const std::lock_guard lock(mutex_);
    paths_[path] = {std::move(route), mustSend};
}

void GameServerDouble::SetJewelUsePrice(int type, int price) {
    const std::lock_guard lock(mutex_);
    jewelUsePrices_[type] = price;
}

void GameServerDouble::SetItemPrice(int bundleId, int price, int count) {
    const std::lock_guard lock(mutex_);
    itemPrices_[bundleId] = price;
    bundleCounts_[bundleId] = count;
}

void GameServerDouble::SetStoreKey(std::string publicKey) {
    const std::lock_guard lock(mutex_);
    storeKey_ = std::move(publicKey);
}

void GameServerDouble::SetGameSpec(std::string gameSpec) {
    const std::lock_guard lock(mutex_);
    gameSpec_ = std::move(gameSpec);
}

// Changes the count alone and keeps the bundle's price, where SetItemPrice sets both.
void GameServerDouble::SetItemCount(int bundleId, int count) {
    const std::lock_guard lock(mutex_);
    bundleCounts_[bundleId] = count;
}

// Replaces the earlier plan; an empty one turns faults off. The stall applies only to StalledAfter
// replies.
void GameServerDouble::SetFaults(FaultPlan plan, std::chrono::milliseconds stall) {
    const std::lock_guard lock(mutex_);
    faults_ = std::move(plan);
    stall_ = stall;
}

// Returns a copy, so later requests do not change what the test holds. An unknown id gives a
// default record and, unlike EditDevice, adds none.
GameServerDouble::Device GameServerDouble::device(const std::string& deviceId) const {
    const std::lock_guard lock(mutex_);
    const auto found = devices_.find(deviceId);
    return found == devices_.end() ? Device{} : found->second;
}

void GameServerDouble::EditDevice(const std::string& deviceId,
                                  const std::function<void(Device&)>& edit) {
    const std::lock_guard lock(mutex_);
    // The edit runs under the lock, so no request sees it half done.
    edit(devices_[deviceId]);
}

GameServerDouble::Reply GameServerDouble::Answer(const LoopbackServer::Request& request) {
    const std::lock_guard lock(mutex_);
    // The plan is called once per request and sees the path as sent, before PathOf removes extra
    // slashes.
    const Fault fault = faults_ ? faults_(request) : Fault::None;
    // These faults return before Apply, so the record stays untouched and a re-send is handled as
    // the first arrival.
    switch (fault) {
        case Fault::Refused:
            return {503, "<html>Service Unavailable</html>"};
        case Fault::Unauthorized:
            return {401, R"({"result":false,"error":401,"error_name":"Unauthorized"})"};
        case Fault::DroppedBefore:
            return {200, "", LoopbackServer::Delivery::CutOff};
        default:
            break;
    }

    const std::string path = PathOf(request.path);
    const Body read = Read(request.body);
    Reply reply = Apply(path, request.body, RecordFor(path, read.device_id, read.fb_uid));
    // By now the route has run and Apply has stored its own copy of the reply. These faults spoil
    // only what is delivered this time: the game sees a failure, yet a mustSend request sent again
    // gets the true answer.
    switch (fault) {
        case Fault::DroppedAfter:
            reply.delivery = LoopbackServer::Delivery::CutOff;
            break;
        case Fault::StalledAfter:
            reply.delay = stall_;
            break;
        case Fault::GarbageAfter:
            // Status 200 with a body that is not JSON, so the status alone does not show that the
            // answer was lost.
            reply = {200, "<html><body>Sign in to the hotel's network</body></html>"};
            break;
        default:
            break;
    }
    return reply;
}

GameServerDouble::Reply GameServerDouble::Apply(const std::string& path, const std::string& body,
                                                Device& device) {
    const auto found = paths_.find(path);
    if (found == paths_.end()) return {404, R"({"result":false,"error":404})"};
    if (!found->second.mustSend) return found->second.route(device, body);

    const Body read = Read(body);
    const std::string identity = Identity(path, body);
    // Uses the device id from the body, not the record it was linked to, so two devices sharing a
    // record by social login keep separate message numbers.
    const auto key = std::make_pair(read.device_id, read.messageIdx);
    if (const auto seen = seen_.find(key); seen != seen_.end()) {
        ++device.repeats;
        // The same index with different content is counted as a conflict but still gets the first
        // reply, and its route does not run.
        if (seen->second.request != identity) ++device.conflicts;
        return seen->second.reply;
    }
    // Example: message 7 spends 30 of 100 jewels and the reply says 70. When message 7 comes
    // again, the stored 70 is returned and the balance stays at 70.
    Reply reply = found->second.route(device, body);
    device.applied.push_back({path, body});
    seen_[key] = {identity, reply};
    return reply;
}

// Overwrites any route these paths had, and as they are not mustSend, their requests do not show
// up in applied.
void GameServerDouble::AnswerPlainly(std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        On(
            path,
            [](Device&, const std::string&) {
                return Reply{200, R"({"result":true})"};
            },
            false);
    }
}

void GameServerDouble::ServeTheLobby() {
    // This replaces the detailed piggy bank answer with a bare success that carries no data. A
    // test that needs the real one must register its route after this call.
    AnswerPlainly({"/auth/version", "/ev_piggy_bank/info", "/loadLevel"});
    NetworkDefines::NET_SERVER_ADDR = address();
    NetworkDefines::connectionTimeout = NetworkDefines::timeout = std::chrono::minutes(5);
}

}  // namespace lark::test
