#include "services/store/DesktopStore.h"

#include <chrono>
#include <random>

#include "platform/files/Files.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "runtime/storage/Folders.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Timer.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Button.h"
#include "services/store/AOSReceipt.h"
#include "services/store/ProductList.h"

namespace lark {
namespace {

namespace fs = std::filesystem;

struct Price {
    std::string_view id;
    std::int64_t cents;
    std::string_view title;
};

constexpr Price kPrices[] = {
    {"lkp_jewel_800", 99, "800 Jewels"},       {"lkp_jewel_2200", 299, "2200 Jewels"},
    {"lkp_jewel_5000", 599, "5000 Jewels"},    {"lkp_jewel_11000", 1199, "11000 Jewels"},
    {"lkp_jewel_23000", 2399, "23000 Jewels"}, {"lkp_jewel_47000", 4799, "47000 Jewels"},
    {"lkp_starter_pack", 199, "Starter Pack"}, {"lkp_piggy_bank", 299, "Piggy Bank"},
    {"lkp_piggy_bank_499", 499, "Piggy Bank"}, {"lkp_piggy_bank_999", 999, "Piggy Bank"},
    {"lkp_special_499", 499, "Special Offer"},
};

const Price* PriceOf(std::string_view id) {
    for (const Price& price : kPrices) {
        if (price.id == id) return &price;
    }
    return nullptr;
}

std::string Dollars(std::int64_t cents) {
    return rt::Format("${0}.{1}{2}", cents / 100, cents % 100 / 10, cents % 10);
}

// Only the owner may enter the folder or read what is in it.
bool MakeOwnerOnlyFolder(const fs::path& folder) {
    if (const platform::Status made = platform::MakeFolders(folder); !made) {
        rt::LogError("The store's folder cannot be made: {0}", made.error());
        return false;
    }
    std::error_code error;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return !error;
}

bool WriteOwnerOnly(const fs::path& path, std::string_view bytes) {
    if (!MakeOwnerOnlyFolder(path.parent_path())) return false;
    if (const platform::Status written = platform::WriteFileWhole(path, bytes); !written) {
        rt::LogError("{0}", written.error());
        return false;
    }
    std::error_code error;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                    error);
    return true;
}

std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               rt::Clock::Current().UtcNow().time_since_epoch())
        .count();
}

}  // namespace

std::string MakeStoreId(const char* prefix) {
    static std::random_device device;
    std::string id = prefix;
    for (const int digits : {4, 4, 4, 5}) {
        id += id.empty() || id.back() == '.' ? "" : "-";
        for (int k = 0; k < digits; ++k) id += static_cast<char>('0' + device() % 10);
    }
    return id;
}

platform::Result<std::string> BuildSignedReceipt(const ReceiptParts& parts,
                                                 const platform::RsaKey& key) {
    const DeveloperPayload developer;
    PayLoadJson data{parts.orderId,
                     "com.quillon.larkspire",
                     parts.productId,
                     parts.purchaseTime,
                     0,
                     platform::json::Write(developer),
                     parts.purchaseToken};
    const std::string json = platform::json::Write(data);
    const platform::Result<std::string> signature = key.Sign(json);
    if (!signature) return platform::Failure{signature.error()};
    const SKUDetails details{"sku-token",       parts.productId, "inapp",     parts.price,
                             parts.priceMicros, "USD",           parts.title, parts.title};
    const Payload payload{json, *signature, platform::json::Write(details), true};
    const NewReceipt receipt{"GooglePlay", parts.purchaseToken, platform::json::Write(payload)};
    return platform::json::Write(receipt);
}

std::vector<StoreProduct> DesktopProducts(const std::vector<std::string>& ids) {
    std::vector<StoreProduct> products;
    for (const std::string& id : ids) {
        const Price* price = PriceOf(id);
        if (!price) continue;
        products.push_back({id, true, std::string(price->title), std::string(price->title), "USD",
                            static_cast<double>(price->cents) / 100, Dollars(price->cents)});
    }
    return products;
}

fs::path DesktopStore::Folder() {
    return rt::Folders::Current().cache / kFolder;
}

const platform::RsaKey* DesktopStore::Key() {
    if (key_) return &*key_;
    const fs::path path = Folder() / kKeyFile;
    if (platform::FileExists(path)) {
        const platform::Result<std::string> text = platform::ReadFile(path);
        if (!text) {
            rt::LogError("The store's key cannot be read now: {0}", text.error());
            return nullptr;
        }
        if (platform::Result<platform::RsaKey> read = platform::RsaKey::FromPem(*text)) {
            key_ = std::move(*read);
            return &*key_;
        }
        const auto aside = platform::SetFileAside(path);
        rt::LogError("The store's key is damaged and set aside as {0}",
                     aside ? aside->filename().string() : aside.error());
    }
    platform::Result<platform::RsaKey> made = platform::RsaKey::Generate();
    if (!made || !WriteOwnerOnly(path, made->PrivatePem())) return nullptr;
    key_ = std::move(*made);
    return &*key_;
}

std::optional<UnconsumedPurchases> DesktopStore::ReadPurchases() {
    const fs::path path = Folder() / kPurchasesFile;
    if (!platform::FileExists(path)) return UnconsumedPurchases{};
    const platform::Result<std::string> text = platform::ReadFile(path);
    if (!text) {
        rt::LogError("The store's pending purchases cannot be read now: {0}", text.error());
        return std::nullopt;
    }
    UnconsumedPurchases purchases;
    if (const platform::Status read = platform::json::ReadInto(*text, purchases); !read) {
        const auto aside = platform::SetFileAside(path);
        rt::LogError("The store's pending purchases are damaged and set aside as {0}",
                     aside ? aside->filename().string() : aside.error());
        return UnconsumedPurchases{};
    }
    return purchases;
}

bool DesktopStore::WritePurchases(const UnconsumedPurchases& purchases) {
    return WriteOwnerOnly(Folder() / kPurchasesFile, platform::json::Write(purchases));
}

void DesktopStore::Initialize(const StoreConfiguration& configuration,
                              std::shared_ptr<StoreListener> shared) {
    // The desktop's store forgets a listener the game has dropped.
    const std::weak_ptr<StoreListener> listener = shared;
    rt::OnNextFrame(nullptr, [this, listener, ids = configuration.consumables] {
        const std::shared_ptr<StoreListener> heard = listener.lock();
        if (!heard) return;
        heard->OnInitialized(DesktopProducts(ids));
        const std::optional<UnconsumedPurchases> left = ReadPurchases();
        if (!left) return;
        for (const UnconsumedPurchase& purchase : left->purchases) {
            if (const std::shared_ptr<StoreListener> still = listener.lock()) {
                still->ProcessPurchase({purchase.productId, purchase.transactionId,
                                        purchase.receipt, "USD", purchase.price});
            }
        }
    });
}

void DesktopStore::InitiatePurchase(std::shared_ptr<StoreListener> shared,
                                    const std::string& productId) {
    const std::weak_ptr<StoreListener> listener = shared;
    const Price* price = PriceOf(productId);
    const auto fail = [listener, productId](PurchaseFailureReason reason) {
        rt::OnNextFrame(nullptr, [listener, productId, reason] {
            if (const auto heard = listener.lock()) heard->OnPurchaseFailed(productId, reason);
        });
    };
    if (!price) return fail(PurchaseFailureReason::ProductUnavailable);
    if (confirmation_) return fail(PurchaseFailureReason::ExistingPurchasePending);

    namespace ui = rt::ui;
    rt::GameObject& root = ui::AddCanvas("StoreConfirmation", kConfirmationOrder).gameObject();
    root.KeepAlive();
    ui::AddPanel(root, "Curtain", {.size = {4000, 4000}}, {0.02f, 0.02f, 0.05f, 0.7f}, 0);
    root.Add<rt::TapArea>();  // Nothing behind it can be touched.
    rt::GameObject& panel =
        ui::AddPanel(root, "Panel", {.size = {820, 560}}, {0.95f, 0.95f, 0.97f}, 24).gameObject();
    ui::AddText(panel, "Store", {{0, 200}, {760, 80}}, "Desktop Store", 50).color = {0.2f, 0.2f,
                                                                                     0.25f};
    ui::AddText(panel, "Product", {{0, 90}, {760, 90}}, std::string(price->title), 66).color = {
        0.1f, 0.1f, 0.15f};
    ui::AddText(panel, "Price", {{0, -10}, {760, 80}}, Dollars(price->cents), 60).color = {
        0.1f, 0.45f, 0.2f};
    confirmation_ = &root;
    const auto close = [this] {
        if (confirmation_) confirmation_->Destroy();
        confirmation_ = nullptr;
    };
    ui::AddButton(panel, "Cancel", {{-190, -180}, {320, 120}}, "Cancel", {0.55f, 0.55f, 0.6f})
        .onClick.Add({&root, [close, fail] {
                          close();
                          fail(PurchaseFailureReason::UserCancelled);
                      }});
    ui::AddButton(panel, "Buy", {{190, -180}, {320, 120}}, "Buy", {0.16f, 0.62f, 0.36f})
        .onClick.Add({&root, [this, close, listener, productId] {
                          close();
                          Deliver(listener, productId);
                      }});
}

void DesktopStore::Deliver(const std::weak_ptr<StoreListener>& listener,
                           const std::string& productId) {
    const Price* price = PriceOf(productId);
    const platform::RsaKey* key = Key();
    std::optional<UnconsumedPurchases> purchases = ReadPurchases();
    const auto fail = [&](PurchaseFailureReason reason) {
        if (const auto heard = listener.lock()) heard->OnPurchaseFailed(productId, reason);
    };
    if (!price || !key || !purchases) return fail(PurchaseFailureReason::PurchasingUnavailable);
    const ReceiptParts parts{productId,
                             MakeStoreId("GPA."),
                             MakeStoreId("token."),
                             NowMilliseconds(),
                             Dollars(price->cents),
                             price->cents * 10'000,
                             std::string(price->title)};
    const platform::Result<std::string> receipt = BuildSignedReceipt(parts, *key);
    if (!receipt) return fail(PurchaseFailureReason::Unknown);
    const UnconsumedPurchase purchase{productId, parts.purchaseToken, *receipt,
                                      static_cast<double>(price->cents) / 100};
    purchases->purchases.push_back(purchase);
    // Kept before it is handed over: a purchase is never lost between the two.
    if (!WritePurchases(*purchases)) return fail(PurchaseFailureReason::PurchasingUnavailable);
    if (const auto heard = listener.lock()) {
        heard->ProcessPurchase(
            {productId, purchase.transactionId, purchase.receipt, "USD", purchase.price});
    }
}

void DesktopStore::ConfirmPendingPurchase(const std::string& transactionId) {
    std::optional<UnconsumedPurchases> purchases = ReadPurchases();
    if (!purchases) return;
    const auto removed = std::erase_if(purchases->purchases, [&](const UnconsumedPurchase& p) {
        return p.transactionId == transactionId;
    });
    if (removed > 0) WritePurchases(*purchases);
}

}  // namespace lark
