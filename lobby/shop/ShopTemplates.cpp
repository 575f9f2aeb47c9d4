/*
 * Builds the shop popups, the jewel store's rows and two lobby buttons as object trees in code.
 * RegisterShopPopupTemplates files the builders under names; a builder then works on the root it
 * is given. It puts the component on that root, lays out texts, pictures and buttons, and writes
 * references to them into the component's public fields. Texts that depend on the product or the
 * player stay blank here, and the fields are the way to reach them afterwards. Positions count
 * from the parent's centre with y upwards, unless a frame names another anchor.
 */
#include "lobby/shop/ShopTemplates.h"

#include "framework/popup/PopupTemplates.h"
#include "lobby/LobbyManager.h"
#include "lobby/shop/PiggyBank.h"
#include "lobby/shop/ShopPopups.h"
#include "runtime/core/Format.h"
#include "runtime/ui/Build.h"
#include "services/store/ProductList.h"

namespace lark {
namespace {

namespace ui = rt::ui;

constexpr rt::Color kPanelColor{0.22f, 0.26f, 0.45f};
constexpr rt::Color kRowColor{0.3f, 0.35f, 0.58f};
constexpr rt::Color kOffColor{0.5f, 0.5f, 0.55f};
constexpr rt::Color kBuyColor{0.16f, 0.62f, 0.36f};
constexpr rt::Color kMostColor{0.93f, 0.45f, 0.2f};
constexpr rt::Color kBestColor{0.86f, 0.2f, 0.42f};
constexpr rt::Color kOfferColor{0.85f, 0.55f, 0.16f};

// The title hangs 75 below the panel's top edge and leaves 40 free on either side. For a 900 x 820
// panel that is y = 410 - 75 = 335 and a width of 820.
rt::GameObject& AddPanel(rt::GameObject& root, const char* title, rt::Vec2 size) {
    rt::GameObject& panel = ui::AddPanel(root, "Panel", {.size = size}, kPanelColor).gameObject();
    ui::AddText(panel, "Title", {{0, size.y / 2 - 75}, {size.x - 80, 100}}, title, 72);
    return panel;
}

// Also enters the button in the popup's own list. A popup's button made straight through
// ui::AddButton would be missing from that list.
rt::Button& AddButton(SimplePopup& popup, rt::GameObject& parent, const char* name,
                      const ui::Frame& frame, std::string label, rt::Color color = kBuyColor) {
    rt::Button& button = ui::AddButton(parent, name, frame, std::move(label), color);
    popup.buttons.push_back(&button);
    return button;
}

// Sits in the top right corner: a 900 x 820 panel puts its centre at (390, 350). It binds to
// SimplePopup::Close, so one helper serves popups of different classes.
rt::Button& AddCloseButton(SimplePopup& popup, rt::GameObject& panel, rt::Vec2 size) {
    rt::Button& close = AddButton(popup, panel, "Close",
                                  {{size.x / 2 - 60, size.y / 2 - 60}, {100, 100}}, "X", kOffColor);
    close.onClick.Add({&popup, &SimplePopup::Close});
    return close;
}

// Takes the text found below the button and dereferences it unchecked, so the button must have
// one. Buttons created with an empty label are passed here too and rely on the text object
// existing all the same.
rt::Text& LabelOf(rt::Button& button) {
    return *button.gameObject().GetInChildren<rt::Text>();
}

// An icon with its count below it.
void AddReward(rt::GameObject& parent, const char* name, float x, float y, const char* sprite,
               const std::string& count) {
    // The name is a prefix: "Hammer" gives the objects "HammerIcon" and "HammerCount". With y = 40
    // the icon is centred at 80 and the count at -30, which leaves a gap of 5 between them.
    ui::AddImage(parent, rt::Format("{0}Icon", name), {{x, y + 40}, {150, 150}}, {"", sprite});
    ui::AddText(parent, rt::Format("{0}Count", name), {{x, y - 70}, {220, 60}}, count, 48);
}

void AddTag(rt::GameObject& row, const char* name, const char* text, rt::Color color,
            rt::Ref<rt::GameObject>& tag) {
    rt::GameObject& ribbon =
        ui::AddPanel(row, name, {{80, 150}, {150, 54}}, color, 16).gameObject();
    ui::AddText(ribbon, "Label", {.size = {150, 54}}, text, 34);
    // A row starts without a ribbon. Both ribbons of a row share the same spot, so at most one of
    // them should be active at a time.
    ribbon.SetActive(false);
    tag = &ribbon;
}

void BuildJewelItem(rt::GameObject& root) {
    // The root carries the row's size itself, because JewelRowLayout later moves the row through
    // this very transform.
    root.Add<rt::RectTransform>().sizeDelta = {290, 360};
    auto& item = root.Add<JewelItem>();
    ui::AddPanel(root, "Background", {.size = {290, 360}}, kRowColor, 24);
    item.itemIcon = &ui::AddImage(root, "Icon", {{0, 80}, {150, 150}}, {"", "icon_jam_1"});
    item.itemName = &ui::AddText(root, "Name", {{0, -12}, {280, 40}}, "", 28);
    item.itemCount = &ui::AddText(root, "Count", {{0, -62}, {270, 56}}, "", 50);
    // Made with ui::AddButton and not with the helper above: a row is a plain behaviour, not a
    // SimplePopup, and has no button list to join.
    rt::Button& buy = ui::AddButton(root, "Buy", {{0, -140}, {240, 66}}, "", kBuyColor);
    LabelOf(buy).style.fontSize = 40;
    item.onPurchase = &buy;
    // The price has no text of its own; it is written on the buy button's label.
    item.price = &LabelOf(buy);
    AddTag(root, "MostTag", "MOST", kMostColor, item.goMostTag);
    AddTag(root, "BestTag", "BEST", kBestColor, item.goBestTag);
}

void BuildJewelStore(rt::GameObject& root) {
    constexpr rt::Vec2 kSize{1000, 1060};
    auto& popup = root.Add<PopUpJewelStore>();
    rt::GameObject& panel = AddPanel(root, "Jewel Store", kSize);
    // Left empty here. Six rows of 290 x 360 at the spacing of JewelRowLayout cover 910 x 740,
    // which fits into this group's 940 x 760.
    rt::GameObject& group = ui::AddRect(panel, "Products", {{0, -50}, {940, 760}});
    popup.productsGroup = &group;
    AddCloseButton(popup, panel, kSize);
}

// Places the rows that the popup made: three across, two down.
class JewelRowLayout final : public rt::Behaviour {
    // Reads the list once, so the rows must be in it by the time Start runs; a row added later
    // keeps the position it was made with.
    void Start() override {
        const auto* store = gameObject().Get<PopUpJewelStore>();
        for (std::size_t k = 0; k < store->rows.size(); ++k) {
            // An empty entry is skipped but still uses up its slot, so the rows after it do not
            // move up.
            if (!store->rows[k]) continue;
            auto* rect = store->rows[k]->gameObject().Get<rt::RectTransform>();
            // Row k = 4 has column 4 % 3 = 1, so x = 0, and y = -190: the middle of the lower
            // line. Steps of 310 and 380 leave 20 between rows of 290 x 360. The grid has six
            // places; k = 6 would get the same position as k = 3.
            const float x = (static_cast<float>(k % 3) - 1) * 310;
            const float y = k < 3 ? 190 : -190;
            rect->SetAnchoredPosition({x, y});
        }
    }
};

void BuildStarterPack(rt::GameObject& root) {
    constexpr rt::Vec2 kSize{900, 820};
    auto& popup = root.Add<PopUpStaterPack>();
    rt::GameObject& panel = AddPanel(root, "Starter Pack", kSize);
    ui::AddText(panel, "Once", {{0, 220}, {800, 60}}, "A welcome offer, once only", 44);
    // These counts are fixed texts and grant nothing. Whoever changes what the pack gives must
    // change them as well.
    AddReward(panel, "Hammer", -270, 40, "Item_Hammer", "x2");
    AddReward(panel, "Wild", 0, 40, "Booster_UFO", "x2");
    AddReward(panel, "Jewels", 270, 40, "icon_jam_3", "x1000");
    popup.txtPrice = &ui::AddText(panel, "Price", {{0, -160}, {800, 70}}, "", 56);
    AddButton(popup, panel, "Buy", {{0, -290}, {360, 120}}, "Buy")
        .onClick.Add({&popup, &PopUpStaterPack::Buy});
    AddCloseButton(popup, panel, kSize);
}

void BuildBlackFriday(rt::GameObject& root) {
    constexpr rt::Vec2 kSize{900, 820};
    auto& popup = root.Add<PopUpBlackFriday>();
    rt::GameObject& panel = AddPanel(root, "Special Offer", kSize);
    ui::AddText(panel, "Note", {{0, 220}, {800, 60}}, "Granted once the store confirms", 40);
    AddReward(panel, "Jewels", -270, 40, "icon_jam_2", "x300");
    AddReward(panel, "Hammer", 0, 40, "Item_Hammer", "x3");
    AddReward(panel, "Lives", 270, 40, "star", "3 hours");
    popup.txtPrice = &ui::AddText(panel, "Price", {{0, -160}, {800, 70}}, "", 56);
    AddButton(popup, panel, "Buy", {{0, -290}, {360, 120}}, "Buy", kOfferColor)
        .onClick.Add({&popup, &PopUpBlackFriday::Buy});
    AddCloseButton(popup, panel, kSize);
}

void BuildPiggyBank(rt::GameObject& root) {
    constexpr rt::Vec2 kSize{900, 900};
    auto& popup = root.Add<PopUpPiggyBank>();
    popup.currentProduct = std::string(kPiggyBankId);
    rt::GameObject& panel = AddPanel(root, "Piggy Bank", kSize);
    // The list keeps this order, empty, half, full, so an index into pigIcons stands for a filling
    // stage. All three overlap and start hidden.
    for (const char* sprite : {"Pig_Empty", "Pig_Half", "Pig_Full"}) {
        rt::GameObject& pig =
            ui::AddImage(panel, sprite, {{0, 110}, {300, 300}}, {"", sprite}).gameObject();
        pig.SetActive(false);
        popup.pigIcons.push_back(&pig);
    }
    popup.txtCount = &ui::AddText(panel, "Count", {{0, -80}, {600, 80}}, "", 66);
    rt::Text& notice =
        ui::AddText(panel, "FullNotice", {{0, -150}, {800, 56}}, "Full! Break it open", 44);
    // The field keeps the object and not the text, so that the notice can be switched on and off
    // as a whole; its wording is fixed.
    popup.txtFullNotice = &notice.gameObject();
    rt::GameObject& sale =
        ui::AddPanel(panel, "Sale", {{-330, 250}, {170, 80}}, kBestColor, 20).gameObject();
    popup.txtSaleRate = &ui::AddText(sale, "Rate", {.size = {170, 80}}, "", 44);

    // Two buy buttons lie on the same spot with the same size, one that can be pressed and one
    // grey one that cannot. Each has its own price label, so both labels need the price.
    rt::Button& active = AddButton(popup, panel, "BuyActive", {{0, -300}, {380, 120}}, "");
    active.onClick.Add({&popup, &PopUpPiggyBank::Buy});
    popup.btnBuyActive = &active.gameObject();
    popup.txtActivePrice = &LabelOf(active);
    rt::Button& inactive =
        AddButton(popup, panel, "BuyDeActive", {{0, -300}, {380, 120}}, "", kOffColor);
    inactive.interactable = false;
    popup.btnBuyDeActive = &inactive.gameObject();
    popup.txtDeActivePrice = &LabelOf(inactive);

    AddButton(popup, panel, "Info", {{-370, -300}, {90, 90}}, "?", kRowColor)
        .onClick.Add({&popup, &PopUpPiggyBank::ShowInfoPanel});
    rt::GameObject& info =
        ui::AddPanel(panel, "InfoPanel", {.size = {800, 520}}, kRowColor, 24).gameObject();
    ui::AddText(info, "Text", {{0, 60}, {720, 300}},
                "Jewels gather in the piggy bank as you play. Once it holds enough, break it "
                "open and keep them all.",
                44);
    // A child of the info panel, so it appears and vanishes together with it.
    AddButton(popup, info, "InfoClose", {{0, -170}, {260, 100}}, "OK", kOffColor)
        .onClick.Add({&popup, &PopUpPiggyBank::HideInfoPanel});
    info.SetActive(false);
    popup.infoPanel = &info;
    popup.btnClose = &AddCloseButton(popup, panel, kSize);
}

}  // namespace

// The row is registered with the world directly, as it is not a popup. The layout goes onto the
// same root as the store, because it looks for PopUpJewelStore on its own object.
void RegisterShopPopupTemplates() {
    rt::World::Current().RegisterTemplate(kJewelItemTemplate, BuildJewelItem);
    RegisterPopup("PopUpJewelStore", [](rt::GameObject& root) {
        BuildJewelStore(root);
        root.Add<JewelRowLayout>();
    });
    RegisterPopup("PopUpStaterPack", BuildStarterPack);
    RegisterPopup("PopUpBlackFriday", BuildBlackFriday);
    RegisterPopup("PopUpPiggyBank", BuildPiggyBank);
}

void AddShopButtons(rt::GameObject& root, LobbyManager& lobby) {
    constexpr rt::Vec2 kLeft{0, 0.5f};
    // The button's own colour is fully transparent, so the player sees just the pig and the count,
    // while the whole 170 x 200 area takes the press. The anchor is the middle of the left edge:
    // centred at x = 105, the button begins 20 from that edge.
    rt::Button& piggy =
        ui::AddButton(root, "PiggyBank", {{105, 330}, {170, 200}, kLeft}, "", {0, 0, 0, 0});
    LabelOf(piggy).text.clear();
    auto& button = piggy.gameObject().Add<UILobbyBtnPiggyBank>();
    for (const char* sprite : {"Pig_Empty", "Pig_Half", "Pig_Full"}) {
        rt::GameObject& pig =
            ui::AddImage(piggy.gameObject(), sprite, {{0, 25}, {150, 150}}, {"", sprite})
                .gameObject();
        pig.SetActive(false);
        button.pigIcons.push_back(&pig);
    }
    button.txtCount = &ui::AddText(piggy.gameObject(), "Count", {{0, -75}, {170, 50}}, "", 40);
    piggy.onClick.Add({&lobby, &LobbyManager::OnClickPiggyBankIcon});

    rt::Button& offer =
        ui::AddButton(root, "SpecialOffer", {{105, 110}, {170, 150}, kLeft}, "Offer", kOfferColor);
    LabelOf(offer).style.fontSize = 40;
    auto& offerButton = offer.gameObject().Add<UILobbyBtnBlackFriday>();
    offer.onClick.Add({&offerButton, &UILobbyBtnBlackFriday::OnClick});
}

}  // namespace lark
