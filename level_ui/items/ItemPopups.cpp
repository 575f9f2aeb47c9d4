/*
 * Builds the item shop and the advert offer, and gives the popup library the names they open by.
 * RegisterItemPopups hands each build function to RegisterPopup. A build function adds the popup's
 * component to the root, lays out the panel and stores in the component the icons, texts and
 * buttons that it works with.
 */
#include "level_ui/items/ItemPopups.h"

#include "data/ItemIds.h"
#include "framework/popup/PopupLibrary.h"
#include "framework/popup/PopupTemplates.h"
#include "level_ui/items/PopUpIngameItemRewardAD.h"
#include "level_ui/items/PopUpIngameItemShop.h"
#include "runtime/core/Format.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

namespace ui = rt::ui;

constexpr float kButtonOffset = 200;
constexpr rt::Color kPriceColor{1, 0.86f, 0.3f};
constexpr rt::Color kAdvertColor{0.85f, 0.55f, 0.16f};

// One icon per in-level item (ids 2 to 5), all hidden.
std::vector<rt::Ref<rt::GameObject>> AddItemIcons(rt::GameObject& panel, rt::Vec2 at) {
    // The order matters: index 0 holds id 2 and index 3 holds id 5, and
    // PopUpIngameItemRewardAD::SetData picks an icon by iid - 2. They share one position, so only
    // one should be shown at a time.
    std::vector<rt::Ref<rt::GameObject>> icons;
    for (int iid = 2; iid <= 5; ++iid) {
        rt::Image& icon = ui::AddImage(panel, rt::Format("Icon{0}", iid), {at, {150, 150}},
                                       {"", ItemIconOf(iid)});
        icon.gameObject().SetActive(false);
        icons.push_back(&icon.gameObject());
    }
    return icons;
}

void BuildItemShop(rt::GameObject& root) {
    auto& popup = root.Add<PopUpIngameItemShop>();
    // AddPopupPanel returns a component on a child of the panel, so the panel is that object's
    // parent.
    rt::GameObject& panel = *AddPopupPanel(root, "").gameObject().parent();
    // Relies on AddPopupPanel naming the title's object "Title", even when its text is empty as
    // here.
    popup.txtTitle = panel.FindChild("Title")->Get<rt::Text>();
    popup.iconList = AddItemIcons(panel, {0, 130});
    popup.txtDesc = &ui::AddText(panel, "Desc", {{0, 20}, {780, 60}}, "", 44);
    popup.txtItemCount = &ui::AddText(panel, "Count", {{-120, -90}, {200, 70}}, "", 56);
    ui::AddText(panel, "For", {{0, -90}, {100, 70}}, "for", 40);
    popup.txtJewel = &ui::AddText(panel, "Price", {{120, -90}, {200, 70}}, "", 56);
    popup.txtJewel->color = kPriceColor;
    // The same offset with opposite signs sets the two buttons 200 to each side of the middle.
    popup.btnClose = &AddPopupButton(popup, "Close", -kButtonOffset);
    AddPopupButton(popup, "Buy", kButtonOffset).onClick.Add({&popup, &PopUpIngameItemShop::Buy});
}

void BuildItemAdvert(rt::GameObject& root) {
    auto& popup = root.Add<PopUpIngameItemRewardAD>();
    rt::GameObject& panel = *AddPopupPanel(root, "A free item?").gameObject().parent();
    popup._icons = AddItemIcons(panel, {0, 110});
    ui::AddText(panel, "Offer", {{0, -40}, {780, 70}}, "Watch an advert for one", 48);
    popup.btnClose = &AddPopupButton(popup, "No thanks", -kButtonOffset);
    rt::Button& watch = AddPopupButton(popup, "Watch", kButtonOffset);
    watch.gameObject().Get<rt::Image>()->color = kAdvertColor;
    watch.onClick.Add({&popup, &PopUpIngameItemRewardAD::BoostByAD});
}

}  // namespace

void RegisterItemPopups(PopupLibrary& library) {
    // The value stored here is what callers open the popup by, as HardItemManager::Buy does with
    // PopUpItemStore.
    library.PopUpItemStore = RegisterPopup("PopUpItemStore", BuildItemShop);
    library.PopUpIngameItemRewardAD = RegisterPopup("PopUpIngameItemRewardAD", BuildItemAdvert);
    library.PopUpBoosterShop = kBoosterShopTemplate;  // The lobby's, registered for the run.
}

}  // namespace lark
