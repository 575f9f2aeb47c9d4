// Any reply of the game server, to the real senders over a real connection to a server on this
// machine: the game settles, each completion comes at most once, and neither the account, the
// device id nor a private value of the reply (a token, a receipt, ...) is ever logged.
#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "framework/core/DeviceId.h"
#include "fuzz/FuzzSupport.h"
#include "net/NetworkClient.h"
#include "net/NetworkCore.h"
#include "net/NetworkDefines.h"
#include "net/NetworkMessageFunctions.h"
#include "net/SafeText.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpUntil.h"

namespace lark::fuzz {
namespace {

constexpr const char* kAccount = "fuzz-account-7781";
constexpr int kStatuses[] = {200, 200, 200, 200, 201, 401, 404, 500, 503};

using Sender = void (*)(rt::Delegate<> done);

// Each calls `done` from its completion.
const Sender kSenders[] = {
    [](rt::Delegate<> done) {
        NetworkMessageFunctions::Net_Login({nullptr, [done](bool) { done(); }}, "ad", "social");
    },
    [](rt::Delegate<> done) {
        NetworkMessageFunctions::Net_LoadLevel(
            {nullptr, [done](const NetworkMessageFunctions::Level&) { done(); }}, kAccount, 3);
    },
    [](rt::Delegate<> done) {
        NetworkMessageFunctions::Net_LoadNewLevels(
            {nullptr, [done](const std::vector<NetworkMessageFunctions::Level>&, int) { done(); }},
            1, 20, 1);
    },
    [](rt::Delegate<> done) {
        NetworkMessageFunctions::Net_UseJewel(Enum_JewelUseType::Move5, 5,
                                              {nullptr, [done](bool) { done(); }});
    },
    [](rt::Delegate<> done) {
        NetworkMessageFunctions::Net_IngameItemPurchase(
            2, 1, 10, {nullptr, [done](bool, int, int) { done(); }});
    },
    [](rt::Delegate<> done) {
        NetworkMessageFunctions::Net_LevelEnd(1, true, {0, 0, 0}, 30, 4, false, false,
                                              {nullptr, [done](bool, int) { done(); }});
    },
    [](rt::Delegate<> done) {
        NetworkMessageFunctions::Net_ADReward(1, 1, {nullptr, [done](bool, int) { done(); }});
    },
    [](rt::Delegate<> done) {
        NetworkMessageFunctions::Net_Purchase_HardCurrency(
            "jewel_100", Enum_PurchaseType::cash, "receipt-data",
            {nullptr, [done](bool, bool) { done(); }});
    },
    [](rt::Delegate<> done) {
        NetworkMessageFunctions::Net_AuthDevice({nullptr, [done](const std::string&) { done(); }});
    },
};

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
    const std::string body(Text(data + 2, size - 2));

    test::LoopbackServer server;
    server.SetDefaultReply({status, body});
    {
        FuzzGame game;
        NetworkDefines::NET_SERVER_ADDR = server.address();
        DataManager::Instance()->InitAllData();
        DataManager::UserInfo().SetVLUID(kAccount);
        NetworkClient& client = *NetworkClient::Instance();
        client.StartNetworkThread();

        int completions = 0;
        send({nullptr, [&completions] { ++completions; }});
        const bool settled = test::PumpUntil(
            [&] { game.runtime().RunFrame(); },
            [&] { return client.networkCore().IsIdle() && !client.IsSyncingOfflineData(); });
        Require(settled, "the game settles after any reply", body);
        Require(completions <= 1, "a completion comes at most once", body);
        Require(!game.Logged(kAccount), "the account id is never logged", body);
        Require(!game.Logged(DeviceId()), "the device id is never logged", body);
        std::vector<std::string> secrets;
        CollectPrivateValues(nlohmann::json::parse(body, nullptr, false), secrets);
        for (const std::string& secret : secrets) {
            Require(!game.Logged(secret), "a private value of a reply is never logged", body);
        }
    }  // The runtime closes the connections that the server would wait for.
    return 0;
}
