/*
 * Builds the cheat panel and its Auto toggle in code and carries out what their buttons do.
 * AddCheat creates the widgets, hands them to the two behaviours and to the HUD, and binds a table
 * of buttons to member functions of IngameCheat. Placing actions run through Place or Cover, which
 * first ask whether it is the player's turn and then look the slot up, so a refusal leaves a
 * warning and an unchanged board. Speed actions write straight to the shared clock and refresh the
 * label. AutoPlayToggle looks at the level on each update and, while on, calls a replaceable move
 * function in the player's turn.
 */
#include "devtools/cheat/IngameCheat.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/flow/GameManager.h"
#include "board/flow/MoveSearch.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/LevelResultChecker.h"
#include "data/GameDefine.h"
#include "devtools/cheat/PlayersTurn.h"
#include "framework/events/ObserverData.h"
#include "level_ui/UIIngameMain.h"
#include "runtime/core/Log.h"
#include "runtime/core/Static.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/time/Clock.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Text.h"

namespace lark::devtools {
namespace {

namespace ui = rt::ui;

constexpr const char* kCushionCode = "ocu";
constexpr const char* kRopeCode = "oro";
constexpr rt::Color kPanelColor{0.1f, 0.1f, 0.16f, 0.94f};
constexpr rt::Color kButtonColor{0.42f, 0.3f, 0.62f};
constexpr rt::Color kCheatButtonColor{0.75f, 0.2f, 0.3f};
constexpr rt::Vec2 kCellSize{250, 110};

// The whole text has to be a number that fits an int: "12" gives 12, while "12a", an empty text
// and an overflowing one give nullopt.
std::optional<int> WholeNumber(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// True means refused, so a caller returns on true. The name goes into the warning.
bool RefuseUnlessPlayersTurn(std::string_view what) {
    if (IsPlayersTurn()) return false;
    rt::LogWarning("The cheat {0} waits for the player's turn", what);
    return true;
}

// Takes the first legal move in the map's own slot order, without weighing it against others. If
// there is none, nothing is sent.
void DefaultCheck() {
    const MapDataManager& map = *MapDataManager::Instance();
    const MoveSearch search(MoveSearch::SquareCorner::Any);
    for (const TileSlot* slot : map.GetAllSlots()) {
        for (const TileSlot* neighbour : map.getTileSlot4Dir(*slot)) {
            if (!search.IsMove(slot, neighbour)) continue;
            const auto onScreen = [](const TileSlot& cell) {
                return rt::Camera::Main().WorldToScreen(cell.gameObject().position());
            };
            rt::Input& input = rt::Input::Current();
            // Press, move and release go out within one call, so the swap takes the same input
            // path as a drag from one slot to its neighbour.
            input.PressPointer(onScreen(*slot));
            input.MovePointer(onScreen(*neighbour));
            input.ReleasePointer();
            return;
        }
    }
}

rt::InputField& AddField(rt::GameObject& parent, const std::string& name, rt::Vec2 at,
                         const std::string& placeholder) {
    auto& field = ui::AddRect(parent, name, {at, {kCellSize.x, 90}}).Add<rt::InputField>();
    field.placeholder = placeholder;
    field.digitsOnly = true;
    field.style.fontSize = 40;
    return field;
}

}  // namespace

void IngameCheat::Start() {
    // The panel is built visible and hides itself here. The Cheat button leads back to it through
    // the HUD.
    gameObject().SetActive(false);
    ShowSpeed();
}

void IngameCheat::ShowSpeed() {
    if (!txtCurrentTimeScale) return;
    std::ostringstream label;
    // A stream prints the float in short form, 1.5 as "1.5" and 2 as "2", where std::to_string
    // would add zeros.
    label << "speed:\n" << rt::Clock::Current().timeScale;
    txtCurrentTimeScale->text = label.str();
}

void IngameCheat::GameSpeedDown() {
    float& scale = rt::Clock::Current().timeScale;
    // Refuses a step that would go below zero: 1 goes to 0.5, then to 0, and stays there.
    if (scale - kSpeedStep >= 0) scale -= kSpeedStep;
    ShowSpeed();
}

void IngameCheat::GameSpeedUp() {
    rt::Clock::Current().timeScale += kSpeedStep;
    ShowSpeed();
}

void IngameCheat::MoveCountTo3() {
    // Doesn't ask for the player's turn, as it touches the move counter and not the board. Without
    // a level it does nothing.
    if (IngameDataStorage* level = IngameDataStorage::Instance()) level->moveCount.Set(1);
}

void IngameCheat::LevelClear() {
    if (RefuseUnlessPlayersTurn("LevelClear")) return;
    GoalCounts& goals = IngameDataStorage::Instance()->collectGoals;
    // The codes are copied out first, so that no goal is written while the goals are being walked
    // through.
    std::vector<std::string> codes;
    for (const auto& [code, count] : goals) codes.push_back(code);
    for (const std::string& code : codes) goals[code] = 0;
    // With the goals at zero, the level's own result check is started, so the level ends by its
    // normal path and not by a separate one.
    GameManager::Instance()->executeLogic(LOGIC_SEQUENCE::LEVEL_RESULT_CHECK, {}, true);
}

void IngameCheat::Place(std::string_view code, std::initializer_list<std::pair<int, int>> cells) {
    if (RefuseUnlessPlayersTurn(code)) return;
    for (const auto& [col, row] : cells) {
        // A cell that can't take the block is skipped with its own warning, and the cells after it
        // are still filled.
        if (TileSlot* slot = SlotForPlacing(col, row, code)) PlaceBlock(*slot, code);
    }
}

void IngameCheat::Cover(std::string_view code) {
    if (RefuseUnlessPlayersTurn(code)) return;
    TileSlot* slot = SlotForPlacing(5, 5, code);
    if (!slot) return;
    // One cover per slot: a second is refused, and the factory is asked for a block only after
    // this last test, so a refusal leaves no spare block behind.
    if (slot->GetBlockCover()) {
        rt::LogWarning("The block at (5,5) has a cover already");
        return;
    }
    slot->AddBlockCover(BlockFactory::Instance()->GetBlock(code));
}

void IngameCheat::CreateBoomerang() {
    Place(GameDefine::BOOMERANG, {{5, 5}, {6, 5}});
}

void IngameCheat::CreateUFO() {
    Place(GameDefine::UFO, {{5, 5}});
}

void IngameCheat::CreateTNT() {
    Place(GameDefine::TNT, {{5, 5}});
}

void IngameCheat::CreateRocket() {
    Place(GameDefine::ROCKET, {{0, 5}, {1, 5}, {2, 5}, {3, 5}});
}

void IngameCheat::CreateCushion() {
    Place(kCushionCode, {{5, 5}});
}

void IngameCheat::CreateCement() {
    Place(GameDefine::BLOCK_BRICK_RED_DEFAULT_CODE, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}});
}

void IngameCheat::CreateRope() {
    Cover(kRopeCode);
}

void IngameCheat::CreateAcrylic() {
    Cover(GameDefine::BLOCK_ACRYLIC_DEFAULT_CODE);
}

void IngameCheat::CreatePudding() {
    Cover(GameDefine::BLOCK_PUDDING_DEFAULT_CODE);
}

void IngameCheat::ReadDynamicMoveFields() const {
    // What these were to change was never settled: they read their numbers and leave them.
    if (inputLevel) (void)WholeNumber(inputLevel->text());
    if (inputContinueCount) (void)WholeNumber(inputContinueCount->text());
}

void IngameCheat::SetDynamicMoveCountWhenFail() {
    ReadDynamicMoveFields();
}

void IngameCheat::SetDynamicMoveCountWhenSuccess() {
    ReadDynamicMoveFields();
}

// Returns a reference, so the move can be replaced by assignment. An empty function is allowed:
// Update tests for it before calling.
std::function<void()>& AutoPlayToggle::Check() {
    static std::function<void()>& check = rt::Static<std::function<void()>>(DefaultCheck);
    return check;
}

bool& AutoPlayToggle::StartsOn() {
    static bool& startsOn = rt::Static<bool>(false);
    return startsOn;
}

void AutoPlayToggle::Start() {
    // Reads the request and clears it in one step, so it switches on one toggle and the next level
    // starts with Auto off unless asked again.
    isOn_ = std::exchange(StartsOn(), false);
    ShowState();
}

void AutoPlayToggle::Toggle() {
    isOn_ = !isOn_;
    ShowState();
}

void AutoPlayToggle::ShowState() {
    if (label) label->text = isOn_ ? "Auto: on" : "Auto: off";
}

void AutoPlayToggle::Update() {
    if (!isOn_) return;
    const GameManager* manager = GameManager::Instance();
    // A missing manager, a finished level and the ENDING state all switch the toggle off, and the
    // label follows. It doesn't come back on by itself.
    if (!manager || manager->IsLevelFinish || manager->currentState == IN_GAME_STATE::ENDING) {
        isOn_ = false;
        ShowState();
        return;
    }
    // The first Check() fetches the function to test it, and Check()() fetches it and runs it.
    // This happens on each update in the player's turn, so a move has to end that turn or another
    // one follows at the next update.
    if (IsPlayersTurn() && Check()) Check()();
}

void AddCheat(UIIngameMain& hud, rt::GameObject& canvas) {
    rt::Button& open = ui::AddButton(canvas, "CheatButton", {{-440, -420}, {160, 90}, ui::kTop},
                                     "Cheat", kCheatButtonColor);
    // The toggle sits on the canvas and not on the panel, so closing the panel doesn't deactivate
    // it and automatic play can go on.
    auto& toggle = canvas.Add<AutoPlayToggle>();

    rt::GameObject& panel =
        ui::AddPanel(canvas, "IngameCheat", {{0, 40}, {860, 1180}}, kPanelColor, 40).gameObject();
    auto& cheat = panel.Add<IngameCheat>();
    cheat.txtCurrentTimeScale =
        &ui::AddText(panel, "CurrentTimeScale", {{-280, 500}, {260, 130}}, "", 44);
    cheat.inputTimeScale = &AddField(panel, "InputTimeScale", {0, 500}, "speed");
    rt::Button& close =
        ui::AddButton(panel, "CheatClose", {{300, 500}, {200, 100}}, "Close", kCheatButtonColor);
    // The panel itself is named as the owner of the handler that captures it by reference.
    close.onClick.Add({&panel, [&panel] { panel.SetActive(false); }});

    using Action = void (IngameCheat::*)();
    // One row per button: object name, caption and action. A new cheat needs a row here and a
    // method of this signature.
    const struct {
        const char* name;
        const char* label;
        Action action;
    } buttons[] = {
        {"GameSpeedDown", "Speed -", &IngameCheat::GameSpeedDown},
        {"GameSpeedUp", "Speed +", &IngameCheat::GameSpeedUp},
        {"MoveCountTo3", "1 move", &IngameCheat::MoveCountTo3},
        {"LevelClear", "Clear", &IngameCheat::LevelClear},
        {"CreateBoomerang", "Boomerang", &IngameCheat::CreateBoomerang},
        {"CreateUFO", "UFO", &IngameCheat::CreateUFO},
        {"CreateTNT", "TNT", &IngameCheat::CreateTNT},
        {"CreateRocket", "Rocket", &IngameCheat::CreateRocket},
        {"CreateCushion", "Cushion", &IngameCheat::CreateCushion},
        {"CreateCement", "Cement", &IngameCheat::CreateCement},
        {"CreateRope", "Rope", &IngameCheat::CreateRope},
        {"CreateAcrylic", "Acrylic", &IngameCheat::CreateAcrylic},
        {"CreatePudding", "Pudding", &IngameCheat::CreatePudding},
        {"SetDynamicMoveCountWhenFail", "Fail moves", &IngameCheat::SetDynamicMoveCountWhenFail},
        {"SetDynamicMoveCountWhenSuccess", "Win moves",
         &IngameCheat::SetDynamicMoveCountWhenSuccess},
    };
    constexpr int kColumns = 3;
    int index = 0;
    for (const auto& [name, label, action] : buttons) {
        // Three columns around the centre, 270 apart, with rows 130 apart. Index 7 is column 1 of
        // row 2, so x = 0 and y = 360 - 260 = 100.
        const rt::Vec2 at{(index % kColumns - 1) * (kCellSize.x + 20),
                          360 - (index / kColumns) * (kCellSize.y + 20)};
        ui::AddButton(panel, name, {at, kCellSize}, label, kButtonColor)
            .onClick.Add({&cheat, action});
        ++index;
    }
    // The 15 buttons fill five whole rows, so index / 3 = 5 names the first free row, at y = 360 -
    // 650 = -290. Keep the number a multiple of three: with 16 buttons the division would still
    // give 5 and the fields would land on the last button's row.
    const float fieldsY = 360 - (index / kColumns) * (kCellSize.y + 20);
    cheat.inputLevel = &AddField(panel, "InputLevel", {-270, fieldsY}, "level");
    cheat.inputContinueCount = &AddField(panel, "InputContinueCount", {0, fieldsY}, "continues");
    rt::Button& autoButton = ui::AddButton(panel, "CheatAuto", {{270, fieldsY}, kCellSize},
                                           "Auto: off", kCheatButtonColor);
    // The toggle rewrites the button's own caption, so the "Auto: off" given above lasts just
    // until the toggle first shows its state.
    toggle.label = autoButton.gameObject().GetInChildren<rt::Text>();
    autoButton.onClick.Add({&toggle, &AutoPlayToggle::Toggle});

    hud._btnCheat = &open.gameObject();
    hud._cheat = &panel;
    open.onClick.Add({&hud, &UIIngameMain::ShowCheat});
}

}  // namespace lark::devtools
