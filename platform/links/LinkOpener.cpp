/*
 * Decides which addresses may be opened and passes them to the opener in force. OpenLink checks
 * with IsWebLink first, then asks Current, which falls back to a desktop opener built on first use
 * while nothing is installed.
 */
#include "platform/links/LinkOpener.h"

#include <utility>

#include "platform/links/DesktopLinkOpener.h"

namespace platform {
namespace {

LinkOpener* installed = nullptr;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t k = 0; k < prefix.size(); ++k) {
        char c = text[k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[k]) return false;
    }
    return true;
}

}  // namespace

LinkOpener& LinkOpener::Current() {
    static DesktopLinkOpener desktop;
    return installed ? *installed : desktop;
}

LinkOpener* LinkOpener::Install(LinkOpener* opener) {
    return std::exchange(installed, opener);
}

bool IsWebLink(std::string_view address) {
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    // Bytes above 0x7f pass, so an address may hold UTF-8.
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f) return false;
    }
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    const size_t at = authority.rfind('@');
    const std::string_view host =
        at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}

Status OpenLink(std::string_view address) {
    if (!IsWebLink(address)) return Failure{"Only http and https links are opened"};
    return LinkOpener::Current().Open(std::string(address));
}

}  // namespace platform
