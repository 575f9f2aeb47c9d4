#pragma once

namespace lark {

class PopupLibrary;

// The booster shop is the level start popup's, and that popup shows in the level too (behind
// Next), so its template is registered for the whole run under this name.
inline constexpr const char* kBoosterShopTemplate = "PopUpBoosterShop";

// The item shop and the item advert offer; the booster shop by its run-wide name.
void RegisterItemPopups(PopupLibrary& library);

}  // namespace lark
