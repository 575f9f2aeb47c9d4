/*
 * Puts a small panel with two number fields and two buttons on the lobby, each button working on
 * one field. AddLobbyDevPanel builds the widgets and hands the fields to the LobbyDevPanel
 * behaviour. A press reads its field through WholeNumber, and the number goes to a level start
 * popup or to the player's data. Text that is no whole number ends the press without any effect.
 */
#include "devtools/lobby/LobbyDevPanel.h"

#include <charconv>
#include <optional>
#include <string>

#include "data/DataManager.h"
#include "framework/popup/PopupManager.h"
#include "lobby/popups/LevelStartPopup.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"

namespace lark::devtools {
namespace {

namespace ui = rt::ui;

constexpr rt::Color kPanelColor{0.1f, 0.1f, 0.16f, 0.85f};
constexpr rt::Color kButtonColor{0.75f, 0.2f, 0.3f};

// The whole text must be one number that fits an int: "12" gives 12, while "", "12a" and
// "99999999999" give nothing. from_chars stops at the first character it cannot use, so its end is
// compared with the end of the text.
std::optional<int> WholeNumber(const rt::Ref<rt::InputField>& field) {
    if (!field) return std::nullopt;
    const std::string& text = field->text();
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

rt::InputField& AddField(rt::GameObject& parent, const char* name, rt::Vec2 at, const char* hint) {
    auto& field = ui::AddRect(parent, name, {at, {200, 80}}).Add<rt::InputField>();
    field.placeholder = hint;
    field.digitsOnly = true;
    field.style.fontSize = 38;
    return field;
}

}  // namespace

void LobbyDevPanel::OnStartLevelTest() {
    const std::optional<int> level = WholeNumber(inputTestLevelNum);
    if (!level) return;
    auto* popup =
        PopupManager::Instance()->ShowPopup<LevelStartPopup>(&PopupLibrary::LevelStartPopup);
    if (popup) popup->SetData(*level);
}

void LobbyDevPanel::OnLevelJump() {
    const std::optional<int> level = WholeNumber(inputTestLevelJump);
    if (level && *level > 0) DataManager::MyInfo().LevelJump(*level);
}

rt::GameObject* AddLobbyDevPanel(rt::GameObject& lobby) {
    rt::GameObject& panel =
        ui::AddPanel(lobby, "DEV", {{-330, -300}, {400, 200}, ui::kTop}, kPanelColor, 24)
            .gameObject();
    auto& dev = panel.Add<LobbyDevPanel>();
    dev.inputTestLevelNum = &AddField(panel, "InputTestLevelNum", {-90, 45}, "level");
    dev.inputTestLevelJump = &AddField(panel, "InputTestLevelJump", {-90, -50}, "jump");
    // A field spans x from -190 to 10 and its button from 20 to 190, which leaves a gap of 10 in
    // each row.
    ui::AddButton(panel, "OnStartLevelTest", {{105, 45}, {170, 80}}, "Start", kButtonColor)
        .onClick.Add({&dev, &LobbyDevPanel::OnStartLevelTest});
    ui::AddButton(panel, "OnLevelJump", {{105, -50}, {170, 80}}, "Jump", kButtonColor)
        .onClick.Add({&dev, &LobbyDevPanel::OnLevelJump});
    return &panel;
}

}  // namespace lark::devtools
