#pragma once

#include <initializer_list>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/LoopbackServer.h"

namespace lark::test {

// The game server, as far as tests need one, on a LoopbackServer. It answers by path, keeps one
// record per device (by the requests' "device_id") and applies a must-send request once: a number
// that a device has used before gets the first answer again and changes nothing.
//
// Built in: "/auth/device", "/auth/login" (with the jewels and items, and the game data set with
// SetGameSpec; by the social id, when the request has one: a new one is linked to the device's
// record, a known one answers with the record it was linked to), "/cash/use" and "/item/buy" (which
// keep the jewel balance and the items), "/shop/buy/cash" (which checks a store purchase against
// the store's key and credits it once per order, as the game's grants do), "/ev_piggy_bank/info"
// (a piggy bank that saves piggyEachCoin per level won), "/game/end" (which keeps the coins won;
// the login carries them), the episodes ("/episode/save" with a price table, answering the coins
// left; "/episode/clear", "/logs/set_prologue", "/episode/move", "/logs/set_tutorial"), and a plain
// {"result":true} for the other must-send paths. On replaces or adds a path.
class GameServerDouble {
public:
    using Reply = LoopbackServer::Reply;

    struct Applied {
        std::string path;  // "/cash/use", without the client's doubled slash.
        std::string body;
    };

    // What the server keeps of a device.
    struct Device {
        std::string account;  // Given out by "/auth/device" or "/auth/login".
        int jewels = 0;
        std::map<int, int> items;         // Counts by item id.
        std::vector<Applied> applied;     // In the order applied.
        int repeats = 0;                  // Must-send numbers seen again, and dropped.
        int conflicts = 0;                // Numbers seen again on a different request.
        std::vector<std::string> orders;  // Store orders credited, in order.
        int refusedPurchases = 0;
        int unlimitedLifeSeconds = 0;
        int piggyEachCoin = 50;
        int piggyNeedCoin = 300;
        int piggySavedCoin = 0;
        int piggyCode = 100;
        // Each "/game/end" adds what it answers, each slot bought takes its price, each episode
        // cleared adds its reward; the login carries them.
        int coins = 0;
        std::optional<int> clearCoins;  // What "/game/end" answers instead of the level's count.
        // The episodes: the tutorials still to be shown, the current episode, the choice per slot
        // id (the item's index), the episodes cleared and prologues seen.
        std::vector<int> tutorialProgressList{1};
        int episodeCode = 10011;
        std::map<int, int> slotItems;
        std::vector<int> cleared;
        std::vector<int> prologues;

        int AppliedTo(std::string_view path) const;
    };

    // A route answers a request (its body) for a device, and may change the device.
    using Route = std::function<Reply(Device& device, const std::string& body)>;

    // What goes wrong with one request.
    enum class Fault {
        None,
        Refused,        // 503, before anything is applied.
        Unauthorized,   // 401 with error 401, before anything is applied.
        DroppedBefore,  // The connection drops before anything is applied.
        DroppedAfter,   // Applied, then the connection drops.
        StalledAfter,   // Applied, then the answer comes after the client has stopped waiting.
        GarbageAfter,   // Applied, then a 200 with a captive portal's page.
    };
    using FaultPlan = std::function<Fault(const LoopbackServer::Request&)>;

    explicit GameServerDouble(Scheme scheme = Scheme::Http);

    const std::string& address() const { return loopback_.address(); }
    const std::filesystem::path& caFile() const { return loopback_.caFile(); }

    void On(const std::string& path, Route route, bool mustSend);
    // Prices that "/cash/use" takes by use type and "/item/buy" by bundle id, and the items a
    // bundle holds.
    void SetJewelUsePrice(int type, int price);
    void SetItemPrice(int bundleId, int price, int count = 1);
    // The public key (base64) whose signatures "/shop/buy/cash" accepts.
    void SetStoreKey(std::string publicKey);
    // The game data ("game_spec", a JSON object) that the login sends along.
    void SetGameSpec(std::string gameSpec);
    // How many items "/item/buy" credits for a bundle; 1 unless set.
    void SetItemCount(int bundleId, int count);
    // Asked for every request. A stall lasts `stall`, which should be longer than the client waits.
    void SetFaults(FaultPlan plan, std::chrono::milliseconds stall = std::chrono::seconds(1));
    // The coins "/episode/save" takes for a slot's purchase, by slot id. The shipped episodes'
    // prices are set from the start.
    void SetSlotPrice(int slotId, int price);
    // Answers each of the paths with a plain {"result":true}, the device's record unchanged.
    void AnswerPlainly(std::initializer_list<const char*> paths);
    // Answers the other paths the title and the lobby ask for with a plain success, and points the
    // game at this server with time-outs no test reaches.
    void ServeTheLobby();

    // A copy of the record, empty when the device has not been seen.
    Device device(const std::string& deviceId) const;
    // The device whose record a social id was linked to; empty when the id has not been seen.
    std::string linkedDevice(const std::string& socialId) const;
    // Changes the record, which is made when missing.
    void EditDevice(const std::string& deviceId, const std::function<void(Device&)>& edit);

    std::vector<LoopbackServer::Request> requests() const { return loopback_.requests(); }
    LoopbackServer& loopback() { return loopback_; }

private:
    struct Path {
        Route route;
        bool mustSend = false;
    };
    struct Seen {
        std::string request;  // Without the parts that a re-send may change.
        Reply reply;
    };

    Reply Answer(const LoopbackServer::Request& request);
    Reply Apply(const std::string& path, const std::string& body, Device& device);
    Device& RecordFor(const std::string& path, const std::string& deviceId,
                      const std::string& socialId);
    void AddGameRoutes();
    void AddEpisodeRoutes();

    mutable std::mutex mutex_;  // Guards what is below; the loopback server has its own.
    std::map<std::string, Path> paths_;
    std::map<std::string, Device> devices_;
    std::map<std::string, std::string> socialLinks_;  // Device ids by social id.
    std::map<std::pair<std::string, int>, Seen> seen_;
    std::map<int, int> jewelUsePrices_;
    std::map<int, int> itemPrices_;
    std::map<int, int> bundleCounts_;
    std::map<int, int> slotPrices_;
    std::string storeKey_;
    std::string gameSpec_;
    FaultPlan faults_;
    std::chrono::milliseconds stall_{0};
    int accounts_ = 0;

    LoopbackServer loopback_;  // Last: its threads call Answer until it is gone.
};

}  // namespace lark::test
