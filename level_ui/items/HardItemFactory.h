#pragma once

#include <functional>
#include <map>
#include <string>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Object.h"

namespace lark {

class HardItemController;

// Makes a fresh controller for an item id from its template: the kind, its effect's picture and
// its timing.
class HardItemFactory final : public rt::Behaviour {
public:
    struct Template {
        std::function<HardItemController&(rt::GameObject&)> add;
        std::string effectPrefab;
        float attack_start_time = 0;
        float effect_end_time = 0;
    };

    static HardItemFactory* Instance() { return instance_.get(); }

    std::map<int, Template> itemPrefabs;  // By item id.

    // Under the factory's object; null for an id without a template (with an error line).
    HardItemController* GetItem(int iid);

    // The hammer, both rockets and the bomb.
    static std::map<int, Template> ShippedPrefabs();

private:
    void Awake() override;

    static inline rt::Ref<HardItemFactory> instance_;
};

}  // namespace lark
