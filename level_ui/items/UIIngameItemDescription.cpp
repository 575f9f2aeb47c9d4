/*
 * Fills the name and description key tables at construction; both hold the same four item ids, 2
 * to 5, so a new item takes an entry in each.
 */
#include "level_ui/items/UIIngameItemDescription.h"

namespace lark {

UIIngameItemDescription::UIIngameItemDescription()
    : itemNameGlobalKey{{2, "Ingame_Item_Punch_Gun_Title"},
                        {3, "Ingame_Item_Cross_Dart_Title"},
                        {4, "Ingame_Item_Net_Gun_Title"},
                        {5, "Ingame_Item_Dice_Title"}},
      itemDescGlobalKey{{2, "Ingame_Item_Punch_Gun_Explain"},
                        {3, "Ingame_Description_Cross_Dart"},
                        {4, "Ingame_Description_Net_Gun"},
                        {5, "Ingame_Item_Dice_Explain"}} {}

}  // namespace lark
