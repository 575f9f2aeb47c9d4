#include "services/QuillonPushMessages.h"

#include "data/DataManager.h"
#include "runtime/core/GameObject.h"

namespace lark {

QuillonPushMessages* QuillonPushMessages::Instance() {
    if (!instance_)
        instance_ = &rt::GameObject::Create("QuillonPushMessage").Add<QuillonPushMessages>();
    return instance_;
}

void QuillonPushMessages::SetAllNotifications() {
    constexpr int kHour = 3600;
    if (!DataManager::HasInstance()) return;
    scheduled_.push_back(
        {"Dreaming of a new travel? Tap here to continue your larkspire!", 4 * kHour});
    scheduled_.push_back({"Time to have some fun with my larkspire!", 24 * kHour});
}

}  // namespace lark
