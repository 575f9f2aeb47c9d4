#pragma once

#include "data/ItemIds.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Object.h"

namespace rt {
class GameObject;
class Text;
}  // namespace rt

namespace lark {

// A start booster's switch on the level start popup. On, it records the booster for the next
// level; the stock is taken only when the level places it. With none left it opens the shop.
class UIBooster final : public rt::Behaviour {
public:
    rt::Ref<rt::GameObject> goCount;
    rt::Ref<rt::Text> txtCount;
    rt::Ref<rt::GameObject> goLock;
    rt::Ref<rt::GameObject> goIconCheck;
    BOOSTER_IID iid = BOOSTER_IID::ROCKET;

    // The switch's click; the value is not read.
    void OnSelectBooster(bool value = true);

    bool isOn() const { return _isOn; }
    bool isLock() const { return _isLock; }

private:
    void OnEnable() override;
    void CheckLock();
    void UpdateCount();
    void Cancel();
    void SetUse();
    void PopUpBoosterShop();
    int OwnedCount() const;

    bool _isLock = false;
    bool _isOn = false;
};

}  // namespace lark
