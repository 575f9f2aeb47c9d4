#pragma once

namespace rt {
class GameObject;
}

namespace lark {

class LobbyManager;

// The shop popups' templates, for every scene of the run: the jewel store and its rows, the
// starter pack, the piggy bank and the special offer. RegisterSharedNotices gives them to a
// scene's library.
void RegisterShopPopupTemplates();

// The lobby's piggy bank and special offer buttons, along the map's left edge.
void AddShopButtons(rt::GameObject& root, LobbyManager& lobby);

}  // namespace lark
