// What the store leaves and hands over (the first byte picks one, the rest is its text): the
// desktop store's file of unconfirmed purchases, which is read whole or set aside whole and never
// lost, and a store receipt, whose signed purchase writes back to the text it was read from.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "services/store/AOSReceipt.h"
#include "services/store/DesktopStore.h"

namespace lark::fuzz {
namespace {

// Counts what the store hands over.
class Listener final : public StoreListener {
public:
    void OnInitialized(const std::vector<StoreProduct>&) override { initialized = true; }
    void OnInitializeFailed(InitializationFailureReason) override {}
    void ProcessPurchase(const StorePurchase&) override { ++handedOver; }
    void OnPurchaseFailed(const std::string&, PurchaseFailureReason) override {}

    bool initialized = false;
    int handedOver = 0;
};

void PendingPurchases(FuzzGame& game, std::string_view text) {
    const std::filesystem::path path =
        game.folders().cache / DesktopStore::kFolder / DesktopStore::kPurchasesFile;
    Require(static_cast<bool>(platform::WriteFileWhole(path, text)), "the file is written");
    DesktopStore store;
    const auto listener = std::make_shared<Listener>();
    store.Initialize({{}, {"lkp_jewel_800"}}, listener);
    game.runtime().RunFrames(2);
    Require(listener->initialized, "the store starts up");

    UnconsumedPurchases read;
    const bool readable = static_cast<bool>(platform::json::ReadInto(text, read));
    const auto now = platform::ReadFile(path);
    if (readable) {
        Require(now && *now == text, "a file that can be read stays as it is");
        Require(listener->handedOver == static_cast<int>(read.purchases.size()),
                "every purchase in it is handed over");
    } else {
        Require(KeptAside(path, text), "a damaged file is set aside whole");
        Require(listener->handedOver == 0, "nothing is handed over from a damaged file");
    }
}

void Receipt(std::string_view text) {
    const AOSReceipt receipt(text);
    const std::optional<ReceiptSignedData> data = receipt.GetSignedData();
    if (!data) return;
    const std::string escaped = data->Json();
    const std::optional<ReceiptSignedData> back = ReceiptSignedData::FromJson(escaped);
    Require(back.has_value(), "the signed purchase reads back");
    Require(platform::json::Write(*back) == platform::json::Write(*data),
            "the signed purchase reads back the same", escaped);
    Require(UnescapeFromUrl(escaped) == platform::json::Write(*data),
            "its escapes undo to the signed text", escaped);
}

}  // namespace
}  // namespace lark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lark;
    using namespace lark::fuzz;
    if (size < 1) return 0;
    const std::string_view text = Text(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        FuzzGame game;
        PendingPurchases(game, text);
    } else {
        Receipt(text);
    }
    return 0;
}
