#pragma once

namespace lark {

class PopupLibrary;

// The level start popup's template, kLevelStartPopupTemplate, for every scene of the run.
void RegisterLevelStartPopupTemplate();

// Fills the library with the lobby's popups.
void RegisterLobbyPopups(PopupLibrary& library);

}  // namespace lark
