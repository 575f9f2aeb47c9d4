/*
 * Wraps an OpenSSL digest context that is reused from one digest to the next. A failed step leaves
 * ok_ false, which turns later updates into no-ops until Finish returns an empty text and begins
 * again.
 */
#include "platform/md5/Md5.h"

#include <openssl/evp.h>

#include <array>

namespace platform {

Md5::Md5() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    Begin();
}

void Md5::Begin() {
    ok_ = context_ && EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr) == 1;
}

void Md5::Update(std::string_view bytes) {
    ok_ = ok_ && EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) == 1;
}

std::string Md5::Finish() {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::array<unsigned char, 16> digest{};
    std::string text;
    if (ok_ && EVP_DigestFinal_ex(context_.get(), digest.data(), nullptr) == 1) {
        for (const unsigned char byte : digest) text += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
    Begin();
    return text;
}

}  // namespace platform
