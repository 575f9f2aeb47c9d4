#include "lobby/start/ForceUpdatePopup.h"

#include "net/SafeText.h"
#include "net/records/Requests.h"
#include "platform/links/LinkOpener.h"
#include "runtime/ui/Text.h"

namespace lark {
namespace {

// Cut to one short line, as every server text is.
std::string FromServer(std::string text) {
    return SafeText(std::move(text), Net_CheckVersion{});
}

}  // namespace

void ForceUpdatePopup::Init(bool isForcePopup, std::string titleKey, std::string contextKey,
                            std::string link) {
    isForcePopup_ = isForcePopup;
    // The localisation table knows no keys yet, so a key shows as it is.
    if (title) title->text = FromServer(std::move(titleKey));
    if (context) context->text = FromServer(std::move(contextKey));
    if (closeButton) closeButton->SetActive(!isForcePopup);
    link_ = std::move(link);
}

void ForceUpdatePopup::OnOpenStore() {
    const platform::Status opened = platform::OpenLink(link_);
    if (!opened)
        myLog.LogError("Update link {0} not opened: {1}", FromServer(link_), opened.error());
}

}  // namespace lark
