/*
 * Sets up a scene's popup canvas and builds placeholder popups out of a panel, texts and buttons.
 * Each builder is registered with the World under a name, and that name goes into a library field,
 * from which PopupManager later makes the popup. The shared notices build on the same helpers and
 * give way to shop templates that are already registered.
 */
#include "framework/popup/PopupTemplates.h"

#include <utility>

#include "framework/popup/DefaultPopup.h"
#include "framework/popup/ErrorPopup.h"
#include "framework/popup/ExitPopup.h"
#include "framework/ui/UIClickSound.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

constexpr int kCanvasOrder = 100;
constexpr rt::Color kPanelColor{0.22f, 0.26f, 0.45f};

void BuildErrorPopup(rt::GameObject& root) {
    auto& popup = root.Add<ErrorPopup>();
    // The body starts empty; the popup keeps a pointer to it so that its message can be set later.
    popup.errorMessage = &AddPopupPanel(root, "Error");
    AddPopupButton(popup, "OK").onClick.Add({&popup, &ErrorPopup::Close});
}

void BuildExitPopup(rt::GameObject& root) {
    auto& popup = root.Add<ExitPopup>();
    AddPopupPanel(root, "Quit").text = "Do you want to leave the game?";
    // Offsets of 200 either way put the 340 wide buttons at -370 to -30 and 30 to 370, leaving a
    // gap of 60 inside the 860 wide panel.
    AddPopupButton(popup, "Stay", -200).onClick.Add({&popup, &ExitPopup::Close});
    AddPopupButton(popup, "Leave", 200).onClick.Add({&popup, &ExitPopup::OnApplicationQuit});
}

}  // namespace

PopupLibrary& CreatePopupLibrary() {
    rt::GameObject& canvas = rt::ui::AddCanvas("PopupCanvas", kCanvasOrder).gameObject();
    auto& background = canvas.CreateChild("PopupBackground").Add<rt::Image>();
    // Stays off until the library shows it for a popup.
    background.SetEnabled(false);

    auto& library = canvas.CreateChild("PopupLibrary").Add<PopupLibrary>();
    library.PopUpCanvas = &canvas;
    library.PopupBackground = &background;
    // Only these two kinds are filled in here. The other fields stay empty until the caller sets
    // them, and showing an empty one gives an error line and null.
    library.ErrorPopup = RegisterPopup("ErrorPopup", BuildErrorPopup);
    library.ExitPopup = RegisterPopup("ExitPopup", BuildExitPopup);
    return library;
}

PopupTemplate RegisterPopup(std::string name, rt::TemplateBuilder builder) {
    rt::World::Current().RegisterTemplate(name,
                                          [builder = std::move(builder)](rt::GameObject& root) {
                                              // Comes before the builder, whose panel is placed
                                              // inside this rect.
                                              root.Add<rt::RectTransform>().Stretch();
                                              builder(root);
                                          });
    return name;
}

PopupTemplate RegisterNoticePopup(std::string name, std::string title, std::string message) {
    // The lambda owns both strings and copies them on each build, so one template can make several
    // popups.
    return RegisterPopup(std::move(name), [title = std::move(title),
                                           message = std::move(message)](rt::GameObject& root) {
        auto& popup = root.Add<DefaultPopup>();
        AddPopupPanel(root, title).text = message;
        AddPopupButton(popup, "OK").onClick.Add({&popup, &DefaultPopup::Close});
    });
}

void RegisterSharedNotices(PopupLibrary& library) {
    library.PopUpConnectionLost = RegisterNoticePopup("PopUpConnectionLost", "Connection lost",
                                                      "Check the network and try again.");
    // The shop popups are registered for the whole run where a store can sell (the lobby's
    // start); a scene made without one says so.
    rt::World& world = rt::World::Current();
    // Registering without this check would put the notice under the name of a real shop.
    library.PopUpJewelStore = world.HasTemplate("PopUpJewelStore")
                                  ? "PopUpJewelStore"
                                  : RegisterNoticePopup("PopUpJewelStore", "Not enough jewels",
                                                        "There is no jewel shop here.");
    for (const auto& [kind, name] :
         {std::pair{&PopupLibrary::PopUpStaterPack, "PopUpStaterPack"},
          std::pair{&PopupLibrary::PopUpPiggyBank, "PopUpPiggyBank"},
          std::pair{&PopupLibrary::PopUpBlackFriday, "PopUpBlackFriday"}}) {
        // These kinds have no notice to fall back on, so a missing template leaves the field as it
        // was.
        if (world.HasTemplate(name)) library.*kind = name;
    }
}

rt::Text& AddPopupPanel(rt::GameObject& root, std::string title) {
    // Heights are measured from the panel's middle: the title spans 215 to 325, the message -160
    // to 200 and the buttons -315 to -185, all within 360 either way.
    rt::GameObject& panel =
        rt::ui::AddPanel(root, "Panel", {.size = {860, 720}}, kPanelColor).gameObject();
    rt::ui::AddText(panel, "Title", {{0, 270}, {780, 110}}, std::move(title), 72);
    return rt::ui::AddText(panel, "Message", {{0, 20}, {780, 360}}, "");
}

rt::Button& AddPopupButton(SimplePopup& popup, const std::string& label, float x) {
    rt::Button& button =
        rt::ui::AddButton(popup.gameObject(), label, {{x, -250}, {340, 130}}, label);
    button.gameObject().Add<UIClickSound>();
    // SimplePopup switches off only the buttons in this list while it slides.
    popup.buttons.push_back(&button);
    return button;
}

}  // namespace lark
