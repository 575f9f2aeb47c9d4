#pragma once

#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "runtime/core/Event.h"
#include "services/store/IAPModule.h"

namespace lark {

class NetEvent;
struct PurchaseOrder;

// Where every store purchase becomes the player's, whichever popup bought it and whether or not
// it is still open: a purchase the store hands over is granted by its product id and checked by
// the game server (a must-send request); only then may the store forget it.
//
// Jewel packs and the starter pack are granted at once, piggy banks and the special offer once
// the server has accepted their check. Each order is taken once: its id (as a digest) is marked
// in the player's record in the same write as its grant, and a check kept but not yet answered
// counts as taken.
class PurchaseRoad final : public Singleton<PurchaseRoad> {
public:
    static constexpr int kOrdersKept = 64;
    static constexpr int kOfferJewels = 300;
    static constexpr int kOfferHammers = 3;
    static constexpr int kOfferUnlimitedLifeSeconds = 10800;
    static constexpr int kStarterPackJewels = 1000;
    static constexpr int kStarterPackHammers = 2;
    static constexpr int kStarterPackWilds = 2;

    // From the login's record on: purchases that came before wait for it, since the login
    // replaces the balance they would be granted to.
    void Open();
    // The login scene is back: purchases wait for its login.
    void Close() { isOpen_ = false; }
    bool IsOpen() const { return isOpen_; }

    // The server's answer to the check of a purchase of this run: (product id, result, accepted).
    rt::Event<const std::string&, bool, bool> checkAnswered;
    // A grant has changed the balance.
    rt::Event<const std::string&> granted;

    bool Take(const IAPModule::IAPSuccessResult& purchase);

private:
    struct Answer {
        std::string order;
        bool accepted = false;
    };

    void Awake() override;
    void OnDelivered(const NetEvent& request, const std::string& reply);
    void OnRefused(const NetEvent& request, const std::string& reply);
    void TakeAnswer(const NetEvent& request, bool accepted);
    void Settle(const Answer& answer, bool beforeLogin);
    void Record(PurchaseOrder order);

    bool isOpen_ = false;
    std::vector<Answer> answersBeforeLogin_;
};

// Whether the server accepted the check of a purchase by its reply.
bool IsAcceptedPurchase(const std::string& reply);

}  // namespace lark
