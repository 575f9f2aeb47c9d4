#pragma once

#include <string>

#include "framework/popup/SimplePopup.h"

namespace rt {
class Text;
}

namespace lark {

// Says that a newer version of the game exists, and opens the store's page for it. A forced one
// cannot be closed, by its button or by the back key.
class ForceUpdatePopup final : public SimplePopup {
public:
    rt::Ref<rt::Text> title;
    rt::Ref<rt::Text> context;
    rt::Ref<rt::GameObject> closeButton;

    // Title and context are text keys; one that the texts do not know shows as it is.
    void Init(bool isForcePopup, std::string titleKey, std::string contextKey, std::string link);
    bool IgnoreBackButton() const override { return isForcePopup_; }
    // Opens the server's link if it is a web address; the popup stays.
    void OnOpenStore();

private:
    bool isForcePopup_ = false;
    std::string link_;
};

}  // namespace lark
