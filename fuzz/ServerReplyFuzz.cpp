// Any reply of the game server, to each of the twenty senders over a real connection to a server
// on this machine: the game settles, the request reached the server, a completion comes at most
// once and never within the sender's call, exactly once unless the sender says otherwise or the
// server made the game start over, with what the sender promises (the level asked for, a login's
// account, jewels spent once or as the server states), and neither the account, the device id nor a
// private value of the reply (a token, a receipt, ...) is ever logged.
#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "data/DataManager.h"
#include "data/level/GameLevelDataContainer.h"
#include "data/level/LevelData.h"
#include "framework/core/DeviceId.h"
#include "fuzz/FuzzSupport.h"
#include "net/NetworkClient.h"
#include "net/NetworkCore.h"
#include "net/NetworkDefines.h"
#include "net/NetworkMessageFunctions.h"
#include "net/SafeText.h"
#include "platform/json/Json.h"
#include "services/store/AOSReceipt.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpUntil.h"

namespace lark::fuzz {
namespace {

using Send = NetworkMessageFunctions;

constexpr const char* kAccount = "fuzz-account-7781";
constexpr int kStatuses[] = {200, 200, 200, 200, 201, 401, 404, 500, 503};
constexpr int kGid = 3;
constexpr int kJewelPrice = 5;
constexpr int kItemPrice = 10;

// One exchange: the reply's body, and what the completions saw.
struct Exchange {
    std::string body;
    nlohmann::json json;
    bool sent = false;  // The sender has returned.
    int completions = 0;
    bool answers = true;  // The sender promises an answer on every outcome.
    int cashBefore = 0;
    int price = 0;                     // Jewels the request spends on the device.
    const char* remainCash = nullptr;  // Where the reply states the balance after a spend.

    // Counts an answer; false for one that came within the sender's call.
    void Answered() {
        ++completions;
        Require(sent, "a completion never comes within the sender's call", body);
    }
    template <class... Args>
    auto Answer(std::type_identity_t<std::function<void(Args...)>> check = {}) {
        return rt::Delegate<Args...>{nullptr, [this, check](Args... args) {
                                         Answered();
                                         if (check) check(args...);
                                     }};
    }
};

// A receipt that holds a signed purchase, so that the check goes to the server.
std::string Receipt() {
    const PayLoadJson purchase{"GPA.1", "pkg", "jewel_100", 1700000000000, 0, "{}", "token"};
    const Payload payload{platform::json::Write(purchase), "signature", R"({"productId":"x"})"};
    return platform::json::Write(NewReceipt{.Payload = platform::json::Write(payload)});
}

void CheckLevel(const Exchange& exchange, const Send::Level& level) {
    Require(!level || level->gid == kGid, "a level asked for is that level or none", exchange.body);
}

using Sender = void (*)(Exchange&);

const Sender kSenders[] = {
    [](Exchange& e) { Send::Net_CheckVersion(e.Answer<const VersionData&>()); },
    [](Exchange& e) {
        Send::Net_Login(e.Answer<bool>([&e](bool loggedIn) {
            Require(!loggedIn || !DataManager::GetVLUID().empty(), "a login gives an account",
                    e.body);
        }),
                        "ad", "social");
    },
    [](Exchange& e) {
        e.answers = false;  // A failure gives no call.
        Send::Net_AuthDevice(e.Answer<const std::string&>());
    },
    [](Exchange& e) { Send::Net_PiggyBankInfo(e.Answer<bool>()); },
    [](Exchange& e) {
        Send::Net_LoadLevel(
            e.Answer<Send::Level>([&e](Send::Level level) { CheckLevel(e, level); }), kAccount,
            kGid);
    },
    [](Exchange& e) {
        // The level store's own completion takes what comes.
        Send::Net_LoadNewLevels(
            e.Answer<const std::vector<Send::Level>&, int>(
                [&e](const std::vector<Send::Level>& levels, int version) {
                    for (const Send::Level& level : levels) {
                        Require(level != nullptr, "a level list holds levels", e.body);
                    }
                    DataManager::LevelData().OnCompleteLoadNewLevels(levels, version);
                }),
            1, 20, 1);
    },
    [](Exchange& e) { Send::Net_LevelStart(kGid, e.Answer<bool>()); },
    [](Exchange& e) {
        e.answers = false;
        Send::Net_TutorialFinish(2);
    },
    [](Exchange& e) {
        e.answers = false;
        Send::Net_LevelStartCount(kGid);
    },
    [](Exchange& e) {
        e.answers = false;
        Send::Net_LevelSuccessCount(kGid);
    },
    [](Exchange& e) {
        e.answers = false;
        Send::Net_LevelFailCount(kGid);
    },
    [](Exchange& e) {
        Send::Net_LevelEnd(kGid, true, {0, 1, 0}, 30, 4, false, false, e.Answer<bool, int>());
    },
    [](Exchange& e) {
        e.answers = false;
        Send::Net_ADView(TO_SERVER_LOG_ADID::ADD_LIFE_5);
    },
    [](Exchange& e) { Send::Net_ADReward(1, 1, e.Answer<bool, int>()); },
    [](Exchange& e) {
        e.price = kJewelPrice;
        e.remainCash = "/remain_cash";
        Send::Net_UseJewel(Enum_JewelUseType::Move5, kJewelPrice, e.Answer<bool>());
    },
    [](Exchange& e) {
        e.price = kItemPrice;
        e.remainCash = "/data/remain_cash";
        Send::Net_IngameItemPurchase(2, 1, kItemPrice, e.Answer<bool, int, int>());
    },
    [](Exchange& e) {
        e.answers = false;
        Send::Net_IngameItemUse(2);
    },
    [](Exchange& e) {
        Send::Net_Purchase_HardCurrency("jewel_100", Enum_PurchaseType::cash, Receipt(),
                                        e.Answer<bool, bool>());
    },
    [](Exchange& e) {
        e.answers = false;
        Send::Net_SetEpisodePrologue(10011, 1);
    },
    [](Exchange& e) {
        e.answers = false;
        Send::Net_SwitchEpisode(10011, 1);
    },
};

// The balance the reply states, when it states one that a balance can be.
std::optional<int> StatedCash(const Exchange& exchange) {
    if (!exchange.remainCash || !exchange.json.is_object()) return std::nullopt;
    const nlohmann::json::json_pointer where(exchange.remainCash);
    if (!exchange.json.contains(where) || !exchange.json.at(where).is_number_integer()) {
        return std::nullopt;
    }
    const auto cash = exchange.json.at(where).get<std::int64_t>();
    if (cash < INT_MIN || cash > INT_MAX) return std::nullopt;
    return static_cast<int>(cash);
}

// Long letters-and-digits values of private members anywhere in the reply: short or plain ones
// could turn up in a log line by chance.
void CollectPrivateValues(const nlohmann::json& json, std::vector<std::string>& values) {
    if (json.is_array()) {
        for (const auto& item : json) CollectPrivateValues(item, values);
    }
    if (!json.is_object()) return;
    for (const auto& [key, value] : json.items()) {
        if (IsPrivateKey(key) && value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            const bool alphanumeric = std::ranges::all_of(
                text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
            const bool mixed =
                std::ranges::any_of(text, ::isdigit) && std::ranges::any_of(text, ::isalpha);
            if (text.size() >= 10 && alphanumeric && mixed) values.push_back(text);
        }
        CollectPrivateValues(value, values);
    }
}

}  // namespace
}  // namespace lark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lark;
    using namespace lark::fuzz;
    if (size < 2) return 0;
    const Sender send = kSenders[data[0] % std::size(kSenders)];
    const int status = kStatuses[data[1] % std::size(kStatuses)];
    Exchange exchange;
    exchange.body.assign(Text(data + 2, size - 2));
    exchange.json = nlohmann::json::parse(exchange.body, nullptr, false);
    const std::string& body = exchange.body;

    test::LoopbackServer server;
    server.SetDefaultReply({status, body});
    {
        FuzzGame game;
        NetworkDefines::NET_SERVER_ADDR = server.address();
        DataManager::Instance()->InitAllData();
        DataManager::UserInfo().SetVLUID(kAccount);
        NetworkClient& client = *NetworkClient::Instance();
        client.StartNetworkThread();
        exchange.cashBefore = DataManager::MyInfo().GetCash();

        send(exchange);
        exchange.sent = true;
        const bool settled = test::PumpUntil(
            [&] { game.runtime().RunFrame(); },
            [&] { return client.networkCore().IsIdle() && !client.IsSyncingOfflineData(); });
        Require(settled, "the game settles after any reply", body);
        Require(!server.requests().empty(), "the request reaches the server", body);
        Require(exchange.completions <= 1, "a completion comes at most once", body);
        const bool restarted = client.networkCore().restartCount() > 0;
        Require(!exchange.answers || restarted || exchange.completions == 1,
                "a sender answers every outcome", body);
        if (exchange.price) {
            const int cash = DataManager::MyInfo().GetCash();
            Require(cash == exchange.cashBefore - exchange.price || cash == StatedCash(exchange),
                    "jewels are spent once, or as the server states",
                    rt::Format("{0} -> {1}: {2}", exchange.cashBefore, cash, body));
        }
        Require(!game.Logged(kAccount), "the account id is never logged", body);
        Require(!game.Logged(DeviceId()), "the device id is never logged", body);
        std::vector<std::string> secrets;
        CollectPrivateValues(exchange.json, secrets);
        for (const std::string& secret : secrets) {
            Require(!game.Logged(secret), "a private value of a reply is never logged", body);
        }
    }  // The runtime closes the connections that the server would wait for.
    return 0;
}
