// The store wrapper over a scripted store, the receipts it hands on, and the desktop's store.

#include <sys/stat.h>

#include "platform/crypto/RsaKey.h"
#include "platform/files/Files.h"
#include "runtime/core/World.h"
#include "runtime/storage/Folders.h"
#include "runtime/ui/Button.h"
#include "services/store/AOSReceipt.h"
#include "services/store/DesktopStore.h"
#include "services/store/IAPManager.h"
#include "tests/support/FakeStore.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Outcome = FakeStore::Outcome;

// Installs a purchase road that notes what it is offered, and keeps the answers of the buy
// callbacks apart from it. The road decides whether a purchase may be confirmed to the store; the
// callbacks tell the buyer how it went.
class StoreTest : public RuntimeTest {
protected:
    StoreTest() {
        IAPManager::SetPurchaseRoad([this](const IAPModule::IAPSuccessResult& purchase) {
            // Noted before the answer, so taken also counts offers that the road refuses.
            taken.push_back(purchase.GetProductID());
            // Read at the time of the call, so a test can change the road's mind between two
            // offers.
            return roadTakes;
        });
    }

    void StartStore() {
        IAPManager::Initialize();
        // Gives the store's answer two frames to arrive; IsReady is not to be relied on straight
        // after Initialize.
        RunFrames(2);
    }

    // Buys and counts the callbacks.
    void Buy(const std::string& productId) {
        IAPManager::PurchaseItem(
            productId,
            [this](const IAPModule::IAPSuccessResult* result) {
                // A null result is noted as an empty string, so it still counts as a call.
                successes.push_back(result ? result->GetProductID() : "");
            },
            [this](const IAPModule::IAPFailResult& result) {
                failures.push_back(result.GetReason());
            });
    }

    FakeStore store;
    bool roadTakes = true;
    std::vector<std::string> taken;
    std::vector<std::string> successes;
    std::vector<std::string> failures;
};

TEST_F(StoreTest, WithoutAStoreThePricesSayNoneAndAStoreThatHasNotAnsweredHasNoTitles) {
    // Nothing has been started yet, so these are the answers the wrapper gives by itself. The
    // title changes from "Title" to an empty string once a start is under way, while the price
    // text stays "none".
    EXPECT_EQ(IAPManager::GetProductMoneyString("lkp_jewel_800"), "none");
    EXPECT_EQ(IAPManager::GetProductPrice("lkp_jewel_800"), 0);
    EXPECT_EQ(IAPManager::GetProductCurrencyCode("lkp_jewel_800"), "");
    EXPECT_EQ(IAPManager::GetProductTitle("lkp_jewel_800"), "Title");
    store.start = FakeStore::Start::Silent;
    StartStore();
    EXPECT_FALSE(IAPManager::IsReady());
    EXPECT_EQ(IAPManager::GetProductMoneyString("lkp_jewel_800"), "none");
    EXPECT_EQ(IAPManager::GetProductTitle("lkp_jewel_800"), "");
    // The product list goes to the store with the start, so it can be checked although the store
    // never answers.
    EXPECT_EQ(store.configured.consumables.size(), 11u);
    EXPECT_EQ(store.configured.consumables.front(), "lkp_jewel_800");
    EXPECT_EQ(store.configured.consumables.back(), "lkp_special_499");
}

TEST_F(StoreTest, AReadyStoreIsNotStartedAgainAndAFailedOneIsOnTheNextRoad) {
    store.start = FakeStore::Start::Fail;
    store.startFailure = InitializationFailureReason::AppNotKnown;
    StartStore();
    EXPECT_FALSE(IAPManager::IsReady());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Billing failed to initialize!"),
                                          HasSubstr("correctly uploaded")));
    store.start = FakeStore::Start::Success;
    // The failed start left the wrapper not ready, so this call reaches the store again.
    StartStore();
    EXPECT_TRUE(IAPManager::IsReady());
    EXPECT_EQ(IAPManager::GetProductMoneyString("lkp_jewel_800"), "$0.99");
    StartStore();
    // StartStore ran three times, but the last call found the store ready and did not start it.
    EXPECT_EQ(store.starts, 2);
}

// Only the start-up in use decides, whichever answers last.
TEST_F(StoreTest, ADroppedStartUpThatAnswersLateChangesNothing) {
    for (const bool laterSucceeds : {true, false}) {
        Restart();
        store.start = FakeStore::Start::Silent;
        // Empties the list of open starts, so that 0 and 1 below mean the two starts of this
        // round.
        store.starting.clear();
        IAPManager::Initialize();
        IAPManager::Initialize();  // Drops the first.
        store.AnswerStart(1, laterSucceeds);
        RunFrames(1);
        // The late answer is the opposite of the one in use, so IsReady would flip if it were
        // heeded.
        store.AnswerStart(0, !laterSucceeds);
        RunFrames(1);
        EXPECT_EQ(IAPManager::IsReady(), laterSucceeds) << laterSucceeds;
        // One of the two answers is a failure in either round; its error lines must not carry over
        // into the next.
        TakeErrors();
    }
}

TEST_F(StoreTest, AProductThatIsNotSoldFailsAtOnceWithAnErrorLine) {
    StartStore();
    EXPECT_EQ(IAPManager::GetProductMoneyString(""), "none");
    Buy("");
    EXPECT_THAT(failures, ElementsAre("ProductUnavailable"));
    // The refusal comes from the wrapper: the store is not asked, and no frame has to pass before
    // the callback answers.
    EXPECT_TRUE(store.asked.empty());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("is no product")));
}

TEST_F(StoreTest, APurchaseIsTakenByTheRoadThenConfirmedAndTheCallbacksAnswerOnce) {
    StartStore();
    Buy("lkp_jewel_2200");
    RunFrames(2);
    EXPECT_THAT(taken, ElementsAre("lkp_jewel_2200"));
    EXPECT_THAT(successes, ElementsAre("lkp_jewel_2200"));
    ASSERT_EQ(store.confirmed.size(), 1u);
    // Confirmed by transaction id, which is what ties the confirmation to the purchase the store
    // delivered.
    EXPECT_EQ(store.confirmed[0], store.delivered[0].transactionId);

    // A purchase an earlier run left reaches the road alone: the callbacks of the one before are
    // spent.
    store.HandOver(FakeStore::MakePurchase("lkp_jewel_800"));
    EXPECT_THAT(taken, ElementsAre("lkp_jewel_2200", "lkp_jewel_800"));
    EXPECT_THAT(successes, ElementsAre("lkp_jewel_2200"));
    EXPECT_TRUE(failures.empty());
}

TEST_F(StoreTest, FailuresNameTheStoresReasonAndCallNoSuccess) {
    StartStore();
    // Used up in order, one for each buy: the first is cancelled, the second fails.
    store.outcomes = {Outcome::Cancel, Outcome::Failure};
    Buy("lkp_starter_pack");
    RunFrames(2);
    Buy("lkp_starter_pack");
    RunFrames(2);
    EXPECT_THAT(failures, ElementsAre("UserCancelled", "PaymentDeclined"));
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(taken.empty());
}

TEST_F(StoreTest, ABuyBeforeTheStoreIsReadyFailsAtOnce) {
    // StartStore is deliberately not called. The buyer gets a reason through the callback, and the
    // log gets a line of its own.
    Buy("lkp_jewel_800");
    EXPECT_THAT(failures, ElementsAre("PurchasingUnavailable"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not ready")));
}

TEST_F(StoreTest, APurchaseTheRoadCannotTakeStaysWithTheStoreUntilItCan) {
    StartStore();
    roadTakes = false;
    // Leaves the purchase open after Buy, so the test chooses when the store answers it.
    store.outcomes = {Outcome::Pending};
    Buy("lkp_piggy_bank");
    store.Answer(Outcome::Success);
    // The road has been offered the purchase and refused it. Confirming it now would make the
    // store forget something the player never received.
    EXPECT_TRUE(store.confirmed.empty());
    roadTakes = true;
    IAPManager::RetryPending();
    EXPECT_EQ(store.confirmed.size(), 1u);
    IAPManager::RetryPending();
    // One refused offer and one accepted make two. The second RetryPending finds nothing left to
    // offer, so the count stays there.
    EXPECT_EQ(taken.size(), 2u) << "taken once it could be";
}

TEST(ReceiptTest, TheSignedPurchaseIsTheSignedTextByteForByte) {
    const ReceiptParts parts{"lkp_jewel_800", "GPA.1234-5678-9012-34567",
                             "token.1-2-3-4", 1'700'000'000'000,
                             "$0.99",         990'000,
                             "800 Jewels"};
    const std::string receipt = *BuildSignedReceipt(parts, FakeStore::Key());
    const AOSReceipt parsed(receipt);
    ASSERT_TRUE(parsed.payload);
    const std::optional<ReceiptSignedData> data = parsed.GetSignedData();
    ASSERT_TRUE(data);
    // The signed data carries its JSON escaped for a URL. Undoing that must give back exactly the
    // text that was signed, since the signature covers bytes and not meaning: the same JSON
    // written with other spacing would not verify.
    EXPECT_EQ(UnescapeFromUrl(data->Json()), parsed.payload->json);
    EXPECT_TRUE(platform::VerifyRsaSignature(FakeStore::Key().PublicKeyBase64(),
                                             UnescapeFromUrl(data->Json()),
                                             parsed.payload->signature));
    // One added space is enough to break the signature, so the check above cannot be passing on
    // just any text.
    EXPECT_FALSE(platform::VerifyRsaSignature(
        FakeStore::Key().PublicKeyBase64(), parsed.payload->json + " ", parsed.payload->signature));
    EXPECT_EQ(FakeStore::Key().PublicKeyBase64().size(), 392u);
    EXPECT_EQ(ReceiptSignedData::FromJson(data->Json())->orderId, parts.orderId);
}

// The desktop's store, bought from through its confirmation.
class DesktopStoreTest : public StoreTest {
protected:
    // Runs after the base constructor, so the desktop's store replaces the fake one, while the
    // road set there stays in use.
    DesktopStoreTest() { IAPManager::InstallStore(nullptr); }

    static void Press(const char* button) {
        rt::GameObject* confirmation = rt::World::Current().FindByName("StoreConfirmation");
        // A failed ASSERT leaves Press alone and not the test that called it; it is here so that a
        // missing confirmation is not followed as a pointer.
        ASSERT_NE(confirmation, nullptr);
        confirmation->FindChild("Panel")->FindChild(button)->Get<rt::Button>()->Click();
    }
    static std::filesystem::path File(const char* name) { return DesktopStore::Folder() / name; }
    static mode_t Mode(const std::filesystem::path& path) {
        struct stat status {};
        stat(path.c_str(), &status);
        // Drops the file type and keeps the nine permission bits. If stat fails, the zeroed struct
        // gives 0, which matches none of the expected modes.
        return status.st_mode & 0777;
    }
};

TEST_F(DesktopStoreTest, BuyDeliversASignedPurchaseThatWaitsInAnOwnerOnlyFileUntilConfirmed) {
    // The road refuses, so the purchase stays unconfirmed and has to be kept on disk for the next
    // run.
    roadTakes = false;
    StartStore();
    EXPECT_TRUE(IAPManager::IsReady());
    Buy("lkp_jewel_5000");
    Press("Buy");
    EXPECT_THAT(taken, ElementsAre("lkp_jewel_5000"));
    // The folder needs the execute bit as well, since without it even the owner could not open the
    // files inside.
    EXPECT_EQ(Mode(DesktopStore::Folder()), 0700u);
    EXPECT_EQ(Mode(File(DesktopStore::kKeyFile)), 0600u);
    EXPECT_EQ(Mode(File(DesktopStore::kPurchasesFile)), 0600u);
    const std::string pending = *platform::ReadFile(File(DesktopStore::kPurchasesFile));
    EXPECT_THAT(pending, HasSubstr("lkp_jewel_5000"));

    // The next run hands it over after the start-up, and forgets it once the road has it.
    Restart();
    IAPManager::InstallStore(nullptr);
    // The new run gets a road that accepts, so the waiting purchase can be confirmed this time.
    IAPManager::SetPurchaseRoad([this](const IAPModule::IAPSuccessResult& purchase) {
        taken.push_back(purchase.GetProductID());
        return true;
    });
    StartStore();
    // The second entry came without another Buy: starting the store was enough to deliver the
    // waiting purchase again.
    EXPECT_THAT(taken, ElementsAre("lkp_jewel_5000", "lkp_jewel_5000"));
    EXPECT_THAT(*platform::ReadFile(File(DesktopStore::kPurchasesFile)),
                ::testing::Not(HasSubstr("lkp_jewel_5000")));
}

TEST_F(DesktopStoreTest, CancelFailsAndDamagedPendingPurchasesAreSetAside) {
    StartStore();
    Buy("lkp_jewel_800");
    Press("Cancel");
    RunFrames(2);
    EXPECT_THAT(failures, ElementsAre("UserCancelled"));
    EXPECT_EQ(rt::World::Current().FindByName("StoreConfirmation"), nullptr);

    // Cut short, and with a number where the purchases belong, so it cannot be read as a list of
    // them.
    ASSERT_TRUE(platform::WriteFileWhole(File(DesktopStore::kPurchasesFile), "{\"purchases\":7"));
    Restart();
    IAPManager::InstallStore(nullptr);
    StartStore();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("set aside as UnconsumedPurchases.json.bad0")));
    // The damaged file is kept under a new name and not deleted, so what it held is not lost.
    EXPECT_TRUE(platform::FileExists(File("UnconsumedPurchases.json.bad0")));
}

}  // namespace
}  // namespace lark::test
