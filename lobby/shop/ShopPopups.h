#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/popup/DefaultPopup.h"
#include "services/store/IAPModule.h"

namespace rt {
class Button;
class Image;
class Text;
}  // namespace rt

namespace lark {

inline constexpr const char* kJewelItemTemplate = "JewelItem";

enum class Enum_JewelItemType {
    icon_jam_1 = 1,
    icon_jam_2,
    icon_jam_3,
    icon_jam_4,
    icon_jam_5,
    icon_jam_6
};
enum class Enum_JewelItemTag { None = 0, Best = 1, Most = 2 };

// One row of the jewel store.
class JewelItem final : public rt::Behaviour {
public:
    using Click = std::function<void(const std::string&, int)>;

    rt::Ref<rt::Text> itemName;
    rt::Ref<rt::Text> itemCount;
    rt::Ref<rt::Text> price;
    rt::Ref<rt::Image> itemIcon;
    rt::Ref<rt::GameObject> goBestTag;
    rt::Ref<rt::GameObject> goMostTag;
    rt::Ref<rt::Button> onPurchase;

    void SetJewelItem(const std::string& productId, const std::string& label, int count,
                      Enum_JewelItemType icon, const std::string& priceText, Click onClick,
                      Enum_JewelItemTag tag);
    void SetTag(Enum_JewelItemTag tag);
};

// Six jewel packs bought through the store. It stays open after a purchase.
class PopUpJewelStore final : public DefaultPopup {
public:
    static constexpr std::array<const char*, 6> productNameList_temp{
        "Jewels",        "Stack of Jewels", "Pocket of Jewels",
        "Bag of Jewels", "Box of Jewels",   "Safe of Jewels"};

    rt::Ref<rt::GameObject> productsGroup;
    std::vector<rt::Ref<JewelItem>> rows;

    void OnPurchase(const std::string& productId, int count);
    void OnPurchaseSuccess(const IAPModule::IAPSuccessResult* result, int count);
    void OnPurchaseFail(const IAPModule::IAPFailResult& result);

private:
    void Awake() override;
};

// Two hammers, two wild boosters and 1000 jewels, for a player who never paid.
class PopUpStaterPack final : public DefaultPopup {
public:
    rt::Ref<rt::Text> txtPrice;

    void SetProduct();
    void Buy();
    void OnPurchaseSuccess(const IAPModule::IAPSuccessResult* result);
    void OnPurchaseFail(const IAPModule::IAPFailResult& result);

private:
    void Start() override { SetProduct(); }
};

// The special offer: 300 jewels, three hammers and three hours of unlimited lives, granted once
// the server has accepted the purchase.
class PopUpBlackFriday final : public DefaultPopup {
public:
    rt::Ref<rt::Text> txtPrice;

    void SetPrice();
    void Buy();
    void OnPurchaseSuccess(const IAPModule::IAPSuccessResult* result);
    void OnPurchaseFail(const IAPModule::IAPFailResult& result);

private:
    void Start() override;
    void OnCheckAnswered(const std::string& productId, bool result, bool accepted);
};

// The lobby's button of the special offer, shown from the option's level on.
class UILobbyBtnBlackFriday final : public rt::Behaviour {
public:
    static bool IsShown();
    void OnClick();

private:
    void Start() override;
};

// "Only US $1.99"
std::string OnlyUsPrice(const std::string& productId);

}  // namespace lark
