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
    scheduled_.insert(
        scheduled_.end(),
        {{"Dreaming of a new travel? Tap here to continue your larkspire!", 4 * kHour},
         {"Time to have some fun with my larkspire!", 24 * kHour}});
}

}  // namespace lark
