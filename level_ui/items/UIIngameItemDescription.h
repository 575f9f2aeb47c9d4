#pragma once

#include <map>
#include <string>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Object.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

namespace lark {

// The panel that names an item and says what it does, by text key. Nothing shows it yet.
class UIIngameItemDescription final : public rt::Behaviour {
public:
    rt::Ref<rt::Image> txtItemIcon;
    rt::Ref<rt::Text> txtItemName;
    rt::Ref<rt::Text> txtItemDesc;
    std::map<int, std::string> itemNameGlobalKey;  // By item id.
    std::map<int, std::string> itemDescGlobalKey;

    UIIngameItemDescription();
    void SetIID(int /*iid*/) {}
};

}  // namespace lark
