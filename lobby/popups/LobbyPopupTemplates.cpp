/*
 * Builds the lobby's popups in code and registers each under a template name. A Build function
 * first adds the popup's component to the root it is given, because the button helpers need that
 * component, then lays out the panel and widgets. It stores the widgets in the component's public
 * fields and binds the buttons to its methods; the popup classes later fill, show and hide what
 * those fields point at. RegisterLobbyPopups then writes the template names into the library,
 * through which popups are asked for.
 */
#include "lobby/popups/LobbyPopupTemplates.h"

#include "framework/popup/PopupTemplates.h"
#include "framework/popup/PopupTween.h"
#include "level_ui/items/ItemPopups.h"
#include "lobby/map/StageTheme.h"
#include "lobby/popups/LevelStartPopup.h"
#include "lobby/popups/LifePopups.h"
#include "lobby/popups/LobbyAlerts.h"
#include "lobby/popups/OptionPopup.h"
#include "lobby/popups/PopUpBoosterShop.h"
#include "lobby/popups/PopUpRandomLevelStart.h"
#include "lobby/popups/PopUpReview.h"
#include "lobby/popups/UIBooster.h"
#include "runtime/core/Format.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

constexpr rt::Color kAdvertColor{0.85f, 0.55f, 0.16f};
constexpr rt::Color kOffColor{0.5f, 0.5f, 0.55f};
constexpr rt::Color kSlotColor{0.16f, 0.19f, 0.34f};
constexpr rt::Color kStarColor{1, 0.86f, 0.3f};
// The two places on the panel's button row, left and right of the middle. Widgets that share a
// place must not show at the same time.
constexpr float kLeft = -200;
constexpr float kRight = 200;

// Four goal slots across the panel, each an icon over its count, hidden until a goal fills it.
std::vector<rt::Ref<rt::GameObject>> AddGoalSlots(rt::GameObject& root) {
    std::vector<rt::Ref<rt::GameObject>> slots;
    for (int k = 0; k < kGoalSlotCount; ++k) {
        // Subtracting 1.5 centres four slots: k from 0 to 3 gives -1.5, -0.5, 0.5 and 1.5 pitches
        // from the middle. Another slot count needs another offset, half of the count less one.
        const float x = (static_cast<float>(k) - 1.5f) * kGoalSlotPitch;
        rt::GameObject& slot =
            rt::ui::AddPanel(root, rt::Format("Goal{0}", k), {{x, 40}, {170, 210}}, kSlotColor, 20)
                .gameObject();
        rt::ui::AddImage(slot, "Icon", {{0, 25}, {120, 120}}, {});
        rt::ui::AddText(slot, "Count", {{0, -70}, {160, 60}}, "", 48);
        slot.SetActive(false);
        slots.push_back(&slot);
    }
    return slots;
}

// The advert's button, and beside it in the same place the greyed one that shows offline.
template <class Popup>
void AddAdvertButtons(Popup& popup, const char* label, void (Popup::*onAdvert)()) {
    // Popup must have btnAdActive and btnAdDisable fields that accept a game object, and onAdvert
    // must be a method of Popup itself, or the template does not compile.
    rt::Button& advert = AddPopupButton(popup, label, kLeft);
    advert.gameObject().Get<rt::Image>()->color = kAdvertColor;
    advert.onClick.Add({&popup, onAdvert});
    popup.btnAdActive = &advert.gameObject();
    rt::Button& noAdvert = AddPopupButton(popup, "Offline", kLeft);
    noAdvert.gameObject().Get<rt::Image>()->color = kOffColor;
    // It has no click handler either; it just fills the place of the hidden advert button.
    noAdvert.interactable = false;
    popup.btnAdDisable = &noAdvert.gameObject();
}

// In the panel's upper right corner.
rt::Button& AddCloseButton(SimplePopup& popup) {
    rt::Button& close =
        rt::ui::AddButton(popup.gameObject(), "Close", {{370, 300}, {100, 100}}, "X", kOffColor);
    close.onClick.Add({&popup, &SimplePopup::Close});
    // Made directly with rt::ui and not with AddPopupButton, so it is entered in the popup's list
    // here. The booster and option switches do the same.
    popup.buttons.push_back(&close);
    return close;
}

// Centred across the panel; y sets the row. The text is returned so that the caller can keep it
// and rewrite it later.
rt::Text& AddLine(rt::GameObject& root, const char* name, float y, std::string text = {},
                  float size = 52) {
    return rt::ui::AddText(root, name, {{0, y}, {780, 80}}, std::move(text), size);
}

constexpr rt::Color kBoosterColor{0.16f, 0.19f, 0.34f};
constexpr rt::Color kCheckColor{0.3f, 0.8f, 0.4f};
// The alpha of 0.8 lets the booster's picture show faintly through the lock.
constexpr rt::Color kLockColor{0.1f, 0.1f, 0.14f, 0.8f};

// A start booster's switch: its picture, its count below, a check when on and a lock over all.
UIBooster& AddBoosterSwitch(SimplePopup& popup, BOOSTER_IID iid, float x) {
    // The number behind the enum value names the button and picks the icon, so each booster in a
    // popup gets a name of its own.
    const int id = static_cast<int>(iid);
    rt::Button& button = rt::ui::AddButton(popup.gameObject(), rt::Format("Booster{0}", id),
                                           {{x, -125}, {110, 110}}, "", kBoosterColor);
    rt::GameObject& root = button.gameObject();
    rt::ui::AddImage(root, "Icon", {.size = {90, 90}}, {"", ItemIconOf(id)});
    // The component sits on the button's own object, so the switch and its button come and go
    // together.
    auto& booster = root.Add<UIBooster>();
    booster.iid = iid;
    rt::GameObject& count =
        rt::ui::AddPanel(root, "Count", {{40, -40}, {60, 50}}, kSlotColor, 20).gameObject();
    booster.goCount = &count;
    booster.txtCount = &rt::ui::AddText(count, "Text", {.size = {60, 50}}, "", 36);
    // Shares the corner of the count badge, at 40 right and 40 down.
    rt::Image& check = rt::ui::AddImage(root, "Check", {{40, -40}, {56, 56}}, {"", "disc"});
    check.color = kCheckColor;
    rt::ui::AddText(check.gameObject(), "Mark", {.size = {56, 56}}, "v", 40);
    booster.goIconCheck = &check.gameObject();
    // As large as the button, 110 by 110, so it covers the icon, the count and the check.
    rt::GameObject& lock =
        rt::ui::AddPanel(root, "Lock", {.size = {110, 110}}, kLockColor, 20).gameObject();
    rt::ui::AddText(lock, "Text", {.size = {110, 60}}, "Lv 10", 34);
    booster.goLock = &lock;
    // A lambda is needed because OnSelectBooster takes an argument and the click passes none. The
    // reference it captures is to a component on the same object as the button.
    button.onClick.Add({&booster, [&booster] { booster.OnSelectBooster(true); }});
    popup.buttons.push_back(&button);
    return booster;
}

void BuildBoosterShop(rt::GameObject& root) {
    auto& popup = root.Add<PopUpBoosterShop>();
    rt::Text& body = AddPopupPanel(root, "Boosters");
    // The body text is a child of the panel, so its parent is the panel, and the shop's texts and
    // icons are laid out inside that.
    rt::GameObject& panel = *body.gameObject().parent();
    // The three icons lie on the same spot and start hidden. SetIID finds one by its id in
    // iconBoosters and shows it, so a booster left out of this list would have no picture in the
    // shop.
    for (const BOOSTER_IID iid : {BOOSTER_IID::ROCKET, BOOSTER_IID::TNT, BOOSTER_IID::WILD}) {
        const int id = static_cast<int>(iid);
        rt::Image& icon = rt::ui::AddImage(panel, rt::Format("Icon{0}", id), {{0, 165}, {130, 130}},
                                           {"", ItemIconOf(id)});
        icon.gameObject().SetActive(false);
        popup.iconBoosters[id] = &icon.gameObject();
    }
    popup.txtBoosterName = &rt::ui::AddText(panel, "Name", {{0, 70}, {780, 70}}, "", 56);
    popup.txtBoosterDesc = &rt::ui::AddText(panel, "Desc", {{0, -15}, {720, 100}}, "", 38);
    // Count, "for" and price form one line: with a count of 3 and a price of 60 it reads "3 for
    // 60". SetBoosterInfo fills in the two numbers.
    popup.txtCount = &rt::ui::AddText(panel, "Count", {{-120, -125}, {200, 70}}, "", 52);
    rt::ui::AddText(panel, "For", {{0, -125}, {100, 70}}, "for", 40);
    popup.txtPrice = &rt::ui::AddText(panel, "Price", {{120, -125}, {200, 70}}, "", 52);
    popup.txtPrice->color = kStarColor;
    AddPopupButton(popup, "Buy", 0).onClick.Add({&popup, &PopUpBoosterShop::Buy});
    AddCloseButton(popup);
}

void BuildLevelStartPopup(rt::GameObject& root) {
    auto& popup = root.Add<LevelStartPopup>();
    rt::Text& body = AddPopupPanel(root, "LEVEL");
    // AddPopupPanel puts a child named "Title" beside the body. The result of the lookup is used
    // without a test, so the name here must match the one given there.
    popup.textTitle = body.gameObject().parent()->FindChild("Title")->Get<rt::Text>();
    popup.goalObjects = AddGoalSlots(root);
    // With k from 0 to 2 the stars stand at x -110, 0 and 110, above the goal slots. IconStars
    // keeps them from left to right.
    for (int k = 0; k < 3; ++k) {
        rt::Image& star =
            rt::ui::AddImage(root, rt::Format("Star{0}", k),
                             {{static_cast<float>(k - 1) * 110, 200}, {90, 90}}, {"", "star"});
        star.color = kStarColor;
        star.gameObject().SetActive(false);
        popup.IconStars.push_back(&star.gameObject());
    }
    rt::Button& play = AddPopupButton(popup, "Play", kRight);
    play.onClick.Add({&popup, &LevelStartPopup::OnStartLevel});
    popup.btnPlayNormal = &play;
    // This popup has no greyed twin for its advert: btnAdActive holds the button itself and
    // ADButtonPanel the object of the same button.
    rt::Button& advert = AddPopupButton(popup, "+3 Moves", kLeft);
    advert.gameObject().Get<rt::Image>()->color = kAdvertColor;
    advert.onClick.Add({&popup, &LevelStartPopup::ShowRewardAD});
    popup.btnAdActive = &advert;
    popup.ADButtonPanel = &advert.gameObject();
    // A braced list is evaluated from left to right, so the switches are created in the order they
    // are stored. At 150 apart and 110 wide they leave gaps of 40.
    popup.boosters = {&AddBoosterSwitch(popup, BOOSTER_IID::WILD, -150),
                      &AddBoosterSwitch(popup, BOOSTER_IID::TNT, 0),
                      &AddBoosterSwitch(popup, BOOSTER_IID::ROCKET, 150)};
    AddCloseButton(popup);
}

void BuildRandomLevelPopup(rt::GameObject& root) {
    auto& popup = root.Add<PopUpRandomLevelStart>();
    rt::Text& body = AddPopupPanel(root, "Extra LEVEL");
    popup.textTitle = body.gameObject().parent()->FindChild("Title")->Get<rt::Text>();
    // Takes the row at y 200, where the level start popup has its stars.
    AddLine(root, "Cost", 200, "Costs one life");
    popup.goalObjects = AddGoalSlots(root);
    auto& tween = root.Add<PopupTween>();
    // Looked up by name, so it has to follow AddPopupPanel, which creates the child "Panel".
    tween.MainBG = root.FindChild("Panel");
    popup.tween = &tween;
    AddPopupButton(popup, "Play", kRight)
        .onClick.Add({&popup, &PopUpRandomLevelStart::OnStartLevel});
    AddAdvertButtons(popup, "+3 Moves", &PopUpRandomLevelStart::ShowRewardAD);
    AddCloseButton(popup);
}

// Claim and Watch stand side by side, and there is no greyed twin for Watch: OnADRewardButton
// deals with being offline itself.
void BuildBonusLifePopup(rt::GameObject& root) {
    auto& popup = root.Add<BonusLifePopup>();
    AddPopupPanel(root, "Bonus Lives").text = "Five lives, on the house.";
    AddCloseButton(popup);
    rt::Button& claim = AddPopupButton(popup, "Claim", kRight);
    claim.onClick.Add({&popup, &BonusLifePopup::OnClaimButton});
    popup.claimButton = &claim.gameObject();
    rt::Button& advert = AddPopupButton(popup, "Watch", kLeft);
    advert.gameObject().Get<rt::Image>()->color = kAdvertColor;
    advert.onClick.Add({&popup, &BonusLifePopup::OnADRewardButton});
    popup.adRewardButton = &advert.gameObject();
}

void BuildBuyLifePopup(rt::GameObject& root) {
    auto& popup = root.Add<BuyLifePopup>();
    // The price comes from the constant that OnBuyButton charges, so the two agree. The word
    // "Five" is fixed text and has to be changed by hand along with kLivesPerRefill.
    AddPopupPanel(root, "More Lives").text = rt::Format("Five lives for {0} jewels", kPriceOfLives);
    // This text and the next stay empty until CoTimer writes them.
    popup.lifeCount = &AddLine(root, "Lives", 150, "", 90);
    popup.remainTimeToGetNextLife = &AddLine(root, "NextLife", -80);
    AddPopupButton(popup, "Buy", kRight).onClick.Add({&popup, &BuyLifePopup::OnBuyButton});
    AddAdvertButtons(popup, "Watch", &BuyLifePopup::ShowRewardAD);
    AddCloseButton(popup);
}

// A pair of buttons of which one shows: the switch's on and off looks.
void AddSwitch(OptionPopup& popup, const char* name, float y, void (OptionPopup::*toggle)(),
               rt::Ref<rt::GameObject>& on, rt::Ref<rt::GameObject>& off) {
    rt::GameObject& root = popup.gameObject();
    rt::ui::AddText(root, name, {{-150, y}, {400, 90}}, name, 56);
    rt::Button& onButton =
        rt::ui::AddButton(root, rt::Format("{0}On", name), {{200, y}, {220, 100}}, "On");
    rt::Button& offButton = rt::ui::AddButton(root, rt::Format("{0}Off", name),
                                              {{200, y}, {220, 100}}, "Off", kOffColor);
    // Both buttons call the same toggle. Just one of them shows at a time, so a press on either
    // look flips the setting.
    onButton.onClick.Add({&popup, toggle});
    offButton.onClick.Add({&popup, toggle});
    popup.buttons.push_back(&onButton);
    popup.buttons.push_back(&offButton);
    // These are references to the popup's own fields, which its toggle method uses to show one
    // look and hide the other.
    on = &onButton.gameObject();
    off = &offButton.gameObject();
}

void BuildOptionPopup(rt::GameObject& root) {
    auto& popup = root.Add<OptionPopup>();
    AddPopupPanel(root, "Options");
    // The rows are 120 apart and the buttons 100 high, which leaves 20 between the two switches.
    AddSwitch(popup, "Sound", 130, &OptionPopup::ToggleSFX, popup.btnSFXOn, popup.btnSFXOff);
    AddSwitch(popup, "Music", 10, &OptionPopup::ToggleBGM, popup.btnBGMOn, popup.btnBGMOff);
    popup.vluidText = &AddLine(root, "Account", -80, "", 40);
    popup.verText = &AddLine(root, "Version", -130, "", 40);
    AddPopupButton(popup, "Quit", kLeft).onClick.Add({&popup, &OptionPopup::OnGameExit});
    // Connect and Disconnect share the right place; PlayPopupInAnimation shows one of them
    // according to the login state.
    rt::Button& connect = AddPopupButton(popup, "Connect", kRight);
    connect.onClick.Add({&popup, &OptionPopup::OnConnectFB});
    popup.connectButton = &connect.gameObject();
    rt::Button& disconnect = AddPopupButton(popup, "Disconnect", kRight);
    disconnect.onClick.Add({&popup, &OptionPopup::OnDisconnectFB});
    popup.disconnectButton = &disconnect.gameObject();
    AddCloseButton(popup);
}

// Gets no button at all, since SetData closes the popup after its time.
void BuildNewStagePopup(rt::GameObject& root) {
    auto& popup = root.Add<PopUpNewStage>();
    AddPopupPanel(root, "New Stage!");
    // The first pass builds the old theme at x -200, the second the new one at x 200, with the
    // arrow between them pointing to the new.
    for (const bool isNew : {false, true}) {
        const float x = isNew ? 200 : -200;
        rt::GameObject& frame =
            rt::ui::AddRect(root, isNew ? "NewTheme" : "PrevTheme", {{x, 40}, {320, 320}});
        ThemeBackdrop& picture = AddThemeBackdrop(frame, "Picture", 70);
        rt::Text& name =
            rt::ui::AddText(root, isNew ? "NewName" : "PrevName", {{x, -170}, {380, 70}}, "", 46);
        (isNew ? popup.newThemeBG : popup.prevThemeBG) = &picture;
        (isNew ? popup.newThemeName : popup.prevThemeName) = &name;
    }
    rt::ui::AddText(root, "Arrow", {{0, 40}, {100, 100}}, ">", 90);
}

void BuildMaxLevelAlert(rt::GameObject& root) {
    auto& popup = root.Add<PopUpMaxLevelAlert>();
    AddPopupPanel(root, "All Levels Cleared").text =
        "New levels are on their way.\nPlay an extra level meanwhile?";
    // Later closes without touching IsPlay, which stays false; Play sets it first. That flag is
    // how the two answers are told apart.
    AddPopupButton(popup, "Later", kLeft).onClick.Add({&popup, &PopUpMaxLevelAlert::Close});
    AddPopupButton(popup, "Play", kRight).onClick.Add({&popup, &PopUpMaxLevelAlert::Play});
}

void BuildDailyGift(rt::GameObject& root) {
    auto& popup = root.Add<PopUpDailyGift>();
    AddPopupPanel(root, "Daily Gift");
    // The offer with its Claim, then in its place the thanks with OK, on the panel's button row.
    rt::GameObject& offer = rt::ui::AddRect(root, "Container", {.size = {780, 700}});
    rt::ui::AddText(offer, "Offer", {{0, 40}, {780, 90}}, "A gift for today!", 60);
    rt::Button& claim = AddPopupButton(popup, "Claim", 0);
    claim.onClick.Add({&popup, &PopUpDailyGift::OnClickClaim});
    // Moved under the container so that hiding the container hides the button as well. Without
    // this, Claim and OK would both show on the same spot.
    claim.gameObject().SetParent(&offer);
    popup.Container = &offer;
    // Both panels have the same size and place. Awake hides this one and OnClickClaim brings it up
    // instead of the offer.
    rt::GameObject& result = rt::ui::AddRect(root, "RewardResultPanel", {.size = {780, 700}});
    rt::ui::AddText(result, "Thanks", {{0, 40}, {780, 90}}, "See you tomorrow!", 60);
    rt::Button& ok = AddPopupButton(popup, "OK", 0);
    ok.onClick.Add({&popup, &PopUpDailyGift::Close});
    ok.gameObject().SetParent(&result);
    popup.RewardResultPanel = &result;
}

}  // namespace

// Takes no library: it registers the level start popup and the booster shop under fixed names, and
// leaves it to the caller to store those names.
void RegisterLevelStartPopupTemplate() {
    RegisterPopup(kLevelStartPopupTemplate, BuildLevelStartPopup);
    RegisterPopup(kBoosterShopTemplate, BuildBoosterShop);
}

// The first two fields are set from the same constants that were used to register, the following
// ones from what RegisterPopup returns. The last two calls are handed the library to fill in their
// own entries.
void RegisterLobbyPopups(PopupLibrary& library) {
    RegisterLevelStartPopupTemplate();
    library.LevelStartPopup = kLevelStartPopupTemplate;
    library.PopUpBoosterShop = kBoosterShopTemplate;
    library.PopUpRandomLevelStart = RegisterPopup("PopUpRandomLevelStart", BuildRandomLevelPopup);
    library.BonusLifePopup = RegisterPopup("BonusLifePopup", BuildBonusLifePopup);
    library.BuyLifePopup = RegisterPopup("BuyLifePopup", BuildBuyLifePopup);
    library.OptionPopup = RegisterPopup("OptionPopup", BuildOptionPopup);
    library.PopUpNewStage = RegisterPopup("PopUpNewStage", BuildNewStagePopup);
    library.PopUpMaxLevelAlert = RegisterPopup("PopUpMaxLevelAlert", BuildMaxLevelAlert);
    library.PopUpDailyGift = RegisterPopup("PopUpDailyGift", BuildDailyGift);
    RegisterPopUpReview(library);
    RegisterSharedNotices(library);
}

}  // namespace lark
