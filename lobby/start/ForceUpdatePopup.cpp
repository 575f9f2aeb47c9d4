#include "lobby/start/ForceUpdatePopup.h"

#include "net/SafeText.h"
#include "net/records/Requests.h"
#include "platform/links/LinkOpener.h"
#include "runtime/ui/Text.h"
#include "services/texts/LocalizationText.h"

namespace lark {
namespace {

// Cut to one short line, as every server text is.
std::string FromServer(std::string text) {
    return SafeText(std::move(text), Net_CheckVersion{});
}

// The key's text; a key the texts do not know shows as the server sent it.
std::string TextOf(std::string key) {
    std::string text = LocalizationText::GetText(key);
    return text == key ? FromServer(std::move(key)) : text;
}

}  // namespace

void ForceUpdatePopup::Init(bool isForcePopup, std::string titleKey, std::string contextKey,
                            std::string link) {
    isForcePopup_ = isForcePopup;
    if (title) title->text = TextOf(std::move(titleKey));
    if (context) context->text = TextOf(std::move(contextKey));
    if (closeButton) closeButton->SetActive(!isForcePopup);
    link_ = std::move(link);
}

void ForceUpdatePopup::OnOpenStore() {
    const platform::Status opened = platform::OpenLink(link_);
    if (!opened)
        myLog.LogError("Update link {0} not opened: {1}", FromServer(link_), opened.error());
}

}  // namespace lark
