#pragma once

#include "runtime/core/Behaviour.h"

namespace rt {
class Text;
}

namespace lark {

// The jewel counter: it follows the balance, and a tap on it is the way to more jewels.
class UILobbyTop final : public rt::Behaviour {
public:
    rt::Ref<rt::Text> txtJewel;  // May be empty where the top bar shows the jewels.

    void SetMyInfo() { SetMyJewel(); }
    void AddDataObserver();
    void SetMyJewel();
    // Offline the lost connection; a store that is not ready is started and nothing opens; else
    // the starter pack first for a player who never paid, then the jewel store.
    void OpenJewelStore();

private:
    void Start() override {
        SetMyJewel();
        AddDataObserver();
    }
};

// Digits in groups of three: 12,345.
std::string GroupDigits(long long value);

}  // namespace lark
