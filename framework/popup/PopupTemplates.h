#pragma once

#include <string>

#include "framework/popup/PopupLibrary.h"
#include "runtime/core/World.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

// Building a scene's popups in the placeholder look:
//
//   PopupLibrary& library = CreatePopupLibrary();
//   library.OptionPopup = RegisterPopup("OptionPopup", [](rt::GameObject& root) {
//       auto& popup = root.Add<OptionPopup>();
//       AddPopupPanel(root, "Options");
//       AddPopupButton(popup, "Close").onClick.Add({&popup, &OptionPopup::Close});
//   });
namespace lark {

class SimplePopup;

// A canvas in front of the scene's own, with the background, the error popup and the exit popup.
PopupLibrary& CreatePopupLibrary();

// The builder gets a root that covers the screen.
PopupTemplate RegisterPopup(std::string name, rt::TemplateBuilder builder);

// Stand-in for a popup that is not built yet: a title, a line and OK.
PopupTemplate RegisterNoticePopup(std::string name, std::string title, std::string message);

// What every scene may show: a lost connection and the shop popups (a notice in place of the
// jewel store where there are none).
void RegisterSharedNotices(PopupLibrary& library);

// A panel with a title; returns the text of its body.
rt::Text& AddPopupPanel(rt::GameObject& root, std::string title);
// One of the popup's `buttons`, along the bottom of the panel, `x` units from its middle.
rt::Button& AddPopupButton(SimplePopup& popup, const std::string& label, float x = 0);

}  // namespace lark
