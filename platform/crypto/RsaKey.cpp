#include "platform/crypto/RsaKey.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <vector>

namespace platform {
namespace {

constexpr int kBits = 2048;

using Context = std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)>;
using Bio = std::unique_ptr<BIO, int (*)(BIO*)>;

std::shared_ptr<EVP_PKEY> Own(EVP_PKEY* key) {
    return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    text.resize(written < 0 ? 0 : static_cast<std::size_t>(written));
    return text;
}

std::string DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return {};
    std::string bytes(3 * (text.size() / 4), '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return {};
    std::size_t size = static_cast<std::size_t>(written);
    // The block decoder counts the padding as bytes.
    for (std::size_t k = text.size(); k > 0 && text[k - 1] == '=' && size > 0; --k) --size;
    bytes.resize(size);
    return bytes;
}

RsaKey::RsaKey(EVP_PKEY* key) : key_(Own(key)) {}

Result<RsaKey> RsaKey::Generate() {
    const KeyContext context(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* key = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), kBits) != 1 ||
        EVP_PKEY_keygen(context.get(), &key) != 1) {
        return Failure{"Cannot make an RSA key pair"};
    }
    return RsaKey(key);
}

Result<RsaKey> RsaKey::FromPem(std::string_view pem) {
    const Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (!key) return Failure{"The text holds no private key"};
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA || EVP_PKEY_get_bits(key) != kBits) {
        EVP_PKEY_free(key);
        return Failure{"The key is not a 2048-bit RSA key"};
    }
    return RsaKey(key);
}

std::string RsaKey::PrivatePem() const {
    const Bio bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key_.get(), nullptr, nullptr, 0, nullptr,
                                         nullptr) != 1) {
        return {};
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::string RsaKey::PublicKeyBase64() const {
    unsigned char* der = nullptr;
    const int size = i2d_PUBKEY(key_.get(), &der);
    if (size <= 0) return {};
    std::string bytes(reinterpret_cast<const char*>(der), static_cast<std::size_t>(size));
    OPENSSL_free(der);
    return EncodeBase64(bytes);
}

Result<std::string> RsaKey::Sign(std::string_view bytes) const {
    const Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::size_t size = 0;
    if (!context ||
        EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key_.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &size,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1) {
        return Failure{"Cannot sign"};
    }
    std::string signature(size, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1) {
        return Failure{"Cannot sign"};
    }
    signature.resize(size);
    return EncodeBase64(signature);
}

bool VerifyRsaSignature(std::string_view publicKeyBase64, std::string_view bytes,
                        std::string_view signature) {
    const std::string der = DecodeBase64(publicKeyBase64);
    const std::string raw = DecodeBase64(signature);
    if (der.empty() || raw.empty()) return false;
    const auto* start = reinterpret_cast<const unsigned char*>(der.data());
    const std::shared_ptr<EVP_PKEY> key =
        Own(d2i_PUBKEY(nullptr, &start, static_cast<long>(der.size())));
    const Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!key.get() || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1) {
        return false;
    }
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(raw.data()),
                            raw.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            bytes.size()) == 1;
}

}  // namespace platform
