#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Result.h"

struct evp_pkey_st;

namespace platform {

// A 2048-bit RSA key pair that signs with SHA-1, as the phone stores sign their purchases.
class RsaKey {
public:
    static Result<RsaKey> Generate();
    // From PrivatePem's text.
    static Result<RsaKey> FromPem(std::string_view pem);

    // The private key, PEM-encoded. Keep it owner-only.
    std::string PrivatePem() const;
    // The public half, in SubjectPublicKeyInfo form and base64: one line of 392 characters.
    std::string PublicKeyBase64() const;
    // The signature of the bytes, in base64.
    Result<std::string> Sign(std::string_view bytes) const;

private:
    explicit RsaKey(evp_pkey_st* key);

    std::shared_ptr<evp_pkey_st> key_;
};

// Whether `signature` (base64) is the signature of the bytes by the key (as PublicKeyBase64 gives
// it). Anything that cannot be read is no.
bool VerifyRsaSignature(std::string_view publicKeyBase64, std::string_view bytes,
                        std::string_view signature);

std::string EncodeBase64(std::string_view bytes);
// Empty for a text that is not base64.
std::string DecodeBase64(std::string_view text);

}  // namespace platform
