#pragma once

#include <string>

#include "framework/popup/SimplePopup.h"

namespace rt {
class Text;
}

namespace lark {

// Says that a newer version of the game exists. A forced one cannot be closed, by its button or
// by the back key. It opens no link.
class ForceUpdatePopup final : public SimplePopup {
public:
    rt::Ref<rt::Text> title;
    rt::Ref<rt::Text> context;
    rt::Ref<rt::GameObject> closeButton;

    // Title and context are text keys.
    void Init(bool isForcePopup, std::string titleKey, std::string contextKey, std::string link);
    bool IgnoreBackButton() const override { return isForcePopup_; }
    // The store's page is not opened from here: the link only goes to the log.
    void OnStoreButton();

private:
    bool isForcePopup_ = false;
    std::string link_;
};

}  // namespace lark
