/*
 * Turns an item id into a controller ready for use. Awake publishes the instance and fills the
 * template table; GetItem looks the id up, adds that kind of controller to a new child object and
 * copies the effect and timing onto it.
 */
#include "level_ui/items/HardItemFactory.h"

#include "data/ItemIds.h"
#include "level_ui/items/HardItemBombController.h"
#include "level_ui/items/HardItemHammerController.h"
#include "level_ui/items/HardItemHorizontalRocketController.h"
#include "level_ui/items/HardItemVerticalRocketController.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"

namespace lark {
namespace {

// Gives every controller type a function of the same signature, so one table can hold them all.
template <class T>
HardItemController& Add(rt::GameObject& object) {
    return object.Add<T>();
}

}  // namespace

void HardItemFactory::Awake() {
    instance_ = this;
    // A table filled beforehand is kept whole; the shipped one only replaces an empty one.
    if (itemPrefabs.empty()) itemPrefabs = ShippedPrefabs();
}

// Our timing: each item's hits land well inside its effect.
std::map<int, HardItemFactory::Template> HardItemFactory::ShippedPrefabs() {
    // The last two numbers of a row are attack_start_time and effect_end_time. The rockets leave
    // the second at 0 because their PlayRunEffect ends the effect after kRunSeconds instead.
    return {
        {static_cast<int>(Enum_ItemIID::Hammer),
         {Add<HardItemHammerController>, ItemIconOf(2), 0.25f, 0.6f}},
        {static_cast<int>(Enum_ItemIID::Rocket_H),
         {Add<HardItemHorizontalRocketController>, ItemIconOf(3), 0.2f, 0}},
        {static_cast<int>(Enum_ItemIID::Rocket_V),
         {Add<HardItemVerticalRocketController>, ItemIconOf(4), 0.2f, 0}},
        {static_cast<int>(Enum_ItemIID::Bomb),
         {Add<HardItemBombController>, ItemIconOf(5), 0.3f, 0.8f}},
    };
}

HardItemController* HardItemFactory::GetItem(int iid) {
    const auto found = itemPrefabs.find(iid);
    if (found == itemPrefabs.end()) {
        rt::LogError("There is no item controller for the item {0}", iid);
        return nullptr;
    }
    const Template& prefab = found->second;
    // Each call makes another child, even for the same id. HardItemManager destroys it when the
    // use or the level ends.
    rt::GameObject& object = gameObject().CreateChild("HardItem" + std::to_string(iid));
    HardItemController& controller = prefab.add(object);
    controller.iid = iid;
    controller.effectPrefab = prefab.effectPrefab;
    controller.attack_start_time = prefab.attack_start_time;
    controller.effect_end_time = prefab.effect_end_time;
    return &controller;
}

}  // namespace lark
