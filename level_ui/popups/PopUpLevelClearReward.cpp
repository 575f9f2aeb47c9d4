/*
 * Gives the player a random gift and, separately, shows a banner for a cleared level. For the
 * gift, Create builds a hidden panel from the shipped rows; Start calls SetRewared, which draws a
 * row, saves it to the player record and then animates its icon, while OnClickClaim merely hides
 * the panel. Saving thus comes before showing, and granted_ keeps a second call from drawing
 * again. The banner picks one of two animations by the moves left and dispatches COMPLETE once it
 * is hidden.
 */
#include "level_ui/popups/PopUpLevelClearReward.h"

#include "board/model/IngameDataStorage.h"
#include "data/DataManager.h"
#include "data/ItemIds.h"
#include "framework/util/StringUtil.h"
#include "runtime/core/Format.h"
#include "runtime/core/Random.h"
#include "runtime/time/Timer.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

namespace ui = rt::ui;
using Type = LEVEL_CLEAR_REWARD_TYPE;

constexpr float kGrowSeconds = 0.5f;
constexpr float kCoinHideSeconds = 0.5f;
constexpr float kBannerSlideSeconds = 0.5f;
constexpr float kBannerStaySeconds = 1;
constexpr float kSuperSeconds = 2.5f;
constexpr float kBannerHeight = 800;

const char* IconOf(Type type) {
    switch (type) {
        case Type::COIN:
            return "Jewel";
        case Type::HAMMER:
            return "Item_Hammer";
        case Type::HRocket:
            return "Item_HRocket";
        case Type::VRocket:
            return "Item_VRocket";
        case Type::Bomb:
            return "Item_Bomb";
        case Type::ROCKET:
            return "Booster_Rocket";
        case Type::TNT:
            return "Booster_TNT";
        case Type::WILD:
            return "Booster_UFO";
    }
    return "";
}

// COIN has no item id and falls out to 0; SaveReward branches on COIN first, so that 0 is not
// passed on as an item.
int ItemOf(Type type) {
    switch (type) {
        case Type::HAMMER:
            return static_cast<int>(Enum_ItemIID::Hammer);
        case Type::HRocket:
            return static_cast<int>(Enum_ItemIID::Rocket_H);
        case Type::VRocket:
            return static_cast<int>(Enum_ItemIID::Rocket_V);
        case Type::Bomb:
            return static_cast<int>(Enum_ItemIID::Bomb);
        case Type::ROCKET:
            return static_cast<int>(BOOSTER_IID::ROCKET);
        case Type::TNT:
            return static_cast<int>(BOOSTER_IID::TNT);
        case Type::WILD:
            return static_cast<int>(BOOSTER_IID::WILD);
        case Type::COIN:
            break;
    }
    return 0;
}

std::string Balance() {
    return DataManager::HasUserInfo() ? StringUtil::FormatNumber(DataManager::MyInfo().cash) : "0";
}

}  // namespace

// Order and rates work together in GetRewardItem: here draws 1 to 30 give COIN, 31 to 45 HAMMER
// and 96 to 100 WILD. The rates add up to 100; with a smaller total, the draws above it would fall
// back to the first row and raise its odds.
std::vector<LEVEL_CLEAR_REWARD_ITEM> PopUpLevelClearReward::ShippedRows() {
    return {{.RewardType = Type::COIN, .Rate = 30, .Count = 50},
            {.RewardType = Type::HAMMER, .Rate = 15, .Count = 1},
            {.RewardType = Type::HRocket, .Rate = 10, .Count = 1},
            {.RewardType = Type::VRocket, .Rate = 10, .Count = 1},
            {.RewardType = Type::Bomb, .Rate = 10, .Count = 1},
            {.RewardType = Type::ROCKET, .Rate = 10, .Count = 1},
            {.RewardType = Type::TNT, .Rate = 10, .Count = 1},
            {.RewardType = Type::WILD, .Rate = 5, .Count = 1}};
}

PopUpLevelClearReward& PopUpLevelClearReward::Create(rt::GameObject& parent) {
    rt::GameObject& root = ui::AddRect(parent, "PopUpLevelClearReward", {{0, 0}, {860, 720}});
    auto& panel = root.Add<PopUpLevelClearReward>();
    panel.RewardItems = ShippedRows();
    ui::AddPanel(root, "Back", {.size = {860, 720}}, {0.3f, 0.22f, 0.45f});
    // The box stands in front of the success popup until claimed, so it says what it is.
    ui::AddText(root, "Gift", {{0, 280}, {780, 80}}, "A gift for 10 levels!", 60);
    ui::AddImage(root, "Balance", {{-60, 200}, {60, 60}}, {.name = IconOf(Type::COIN)});
    // Taken by reference, since the icon pointer has to land in the stored row; SetRewared copies
    // that row and reaches the icon through the copy.
    for (LEVEL_CLEAR_REWARD_ITEM& row : panel.RewardItems) {
        row.icon = &ui::AddImage(root, IconOf(row.RewardType), {{0, 20}, {120, 120}},
                                 {.name = IconOf(row.RewardType)});
        row.icon->gameObject().SetActive(false);
    }
    panel.txtReward = &ui::AddText(root, "Reward", {{0, -135}, {500, 90}}, "", 72);
    panel.txtReward->gameObject().SetActive(false);
    panel.txtMyCoin = &ui::AddText(root, "MyCoin", {{40, 200}, {160, 60}}, "", 44);
    rt::Button& claim = ui::AddButton(root, "Claim", {{0, -250}, {340, 130}}, "Claim");
    claim.onClick.Add({&panel, &PopUpLevelClearReward::OnClickClaim});
    panel.btnClaim = &claim.gameObject();
    panel.btnClaim->SetActive(false);
    root.SetActive(false);
    return panel;
}

// With the shipped rows a draw of 40 passes 30 and stops at 45, index 1, HAMMER; a draw of 30
// still stops at COIN because the test includes equality. An empty list also gives 0, which is no
// valid index then, so the caller must rule it out first.
int PopUpLevelClearReward::GetRewardItem(const std::vector<LEVEL_CLEAR_REWARD_ITEM>& rows,
                                         int draw) {
    int sum = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        sum += rows[i].Rate;
        if (sum >= draw) return static_cast<int>(i);
    }
    return 0;
}

void PopUpLevelClearReward::SaveReward(const LEVEL_CLEAR_REWARD_ITEM& row) {
    if (!DataManager::HasUserInfo()) return;
    if (row.RewardType == Type::COIN) {
        DataManager::MyInfo().EarnCash(row.Count);
    } else {
        DataManager::MyInfo().UpdateItemCount(ItemOf(row.RewardType), row.Count);
    }
}

// The balance is read before the draw, so a COIN gift granted here is not in the label until
// OnClickClaim refreshes it.
void PopUpLevelClearReward::Start() {
    txtMyCoin->text = Balance();
    SetRewared();
}

void PopUpLevelClearReward::SetRewared() {
    if (std::exchange(granted_, true) || RewardItems.empty()) return;
    const int draw = rt::Random().Range(1, 101);
    rewardItem_ = RewardItems.at(static_cast<std::size_t>(GetRewardItem(RewardItems, draw)));
    // Saved before the icon check and the animation, so a panel closed halfway through the reveal,
    // or a row without an icon, still pays out.
    SaveReward(rewardItem_);
    if (!rewardItem_.icon) return;
    rt::GameObject& icon = rewardItem_.icon->gameObject();
    icon.SetActive(true);
    icon.localScale = {0, 0, 1};
    rt::tween::Scale(icon, rt::Vec3{2, 2, 1}, kGrowSeconds)
        .SetEase(rt::Ease::InOutElastic)
        .SetOwner(this)
        .OnComplete([this] {
            txtReward->text = rt::Format("+{0}", rewardItem_.Count);
            txtReward->gameObject().SetActive(true);
            btnClaim->SetActive(true);
        });
}

// Grants nothing. For COIN the label takes the new balance and the panel stays kCoinHideSeconds
// longer so that it can be read; other gifts have no number to update and hide at once.
void PopUpLevelClearReward::OnClickClaim() {
    if (rewardItem_.RewardType != Type::COIN) return gameObject().SetActive(false);
    txtMyCoin->text = Balance();
    rt::After(this, kCoinHideSeconds, [this] { gameObject().SetActive(false); });
}

LevelClearTextEffect& LevelClearTextEffect::Create(rt::GameObject& parent) {
    rt::GameObject& root = ui::AddRect(parent, "LevelClearTextEffect", {{0, 0}, {1000, 300}});
    auto& banner = root.Add<LevelClearTextEffect>();
    banner.Blocker =
        &ui::AddPanel(root, "Blocker", {.size = {4000, 4000}}, {0, 0, 0, 0.5f}, 0).gameObject();
    banner.NormalClear =
        &ui::AddText(root, "NormalClear", {.size = {1000, 200}}, "Clear!", 120).gameObject();
    banner.SuperClear =
        &ui::AddText(root, "SuperClear", {.size = {1000, 260}}, "Super Clear!", 150).gameObject();
    return banner;
}

void LevelClearTextEffect::Awake() {
    if (NormalClear) NormalClear->SetActive(false);
    if (SuperClear) SuperClear->SetActive(false);
    if (Blocker) Blocker->SetActive(false);
}

// Clears what an earlier run may have left and turns the root back on, since both animations end
// by turning it off. Zero moves left picks the larger banner; without level data the normal one
// plays.
void LevelClearTextEffect::Play() {
    NormalClear->SetActive(false);
    SuperClear->SetActive(false);
    Blocker->SetActive(false);
    gameObject().SetActive(true);
    const IngameDataStorage* level = IngameDataStorage::Instance();
    if (level && level->moveCount.Get() <= 0) return PlaySuperClear();
    PlayNormalClear();
}

// Drops in from y 800 to 0 in half a second, rests for one second and leaves to -800 in another
// half, so COMPLETE follows about two seconds after the start.
void LevelClearTextEffect::PlayNormalClear() {
    NormalClear->SetActive(true);
    gameObject().localPosition = {0, kBannerHeight, 0};
    rt::Sequence(this)
        .Append(rt::tween::LocalMove(gameObject(), {0, 0, 0}, kBannerSlideSeconds))
        .AppendInterval(kBannerStaySeconds)
        .Append(rt::tween::LocalMove(gameObject(), {0, -kBannerHeight, 0}, kBannerSlideSeconds))
        .OnComplete([this] {
            gameObject().SetActive(false);
            NormalClear->SetActive(false);
            DispatchEvent(COMPLETE);
        });
}

void LevelClearTextEffect::PlaySuperClear() {
    Blocker->SetActive(true);
    SuperClear->SetActive(true);
    // An earlier normal run leaves the root at y -800, so the position is reset.
    gameObject().localPosition = {};
    rt::After(this, kSuperSeconds, [this] {
        gameObject().SetActive(false);
        SuperClear->SetActive(false);
        Blocker->SetActive(false);
        DispatchEvent(COMPLETE);
    });
}

}  // namespace lark
