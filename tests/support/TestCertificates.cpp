/*
 * Makes a short certificate chain with OpenSSL and writes it out as PEM. The constructor generates
 * two keys, builds a root and a leaf certificate, signs both with the root's key and saves the
 * certificates and the leaf's key. The root's key stays in memory, so nothing more can be signed
 * once the constructor returns. A step that fails its check throws.
 */
#include "tests/support/TestCertificates.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace lark::test {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

void Check(bool ok) {
    if (!ok) throw std::runtime_error("Cannot make the test certificates");
}

Key MakeKey() {
    return {EVP_EC_gen("P-256"), EVP_PKEY_free};
}

// Unsigned, good for an hour either side of now; without an extension when `value` is empty.
Certificate MakeCertificate(const char* name, const Key& key, int extensionId, const char* value) {
    Certificate made(X509_new(), X509_free);
    X509_set_version(made.get(), X509_VERSION_3);
    // The extension's id doubles as the serial number, so the root and the leaf, which carry
    // different extensions, get different serials under their one issuer.
    ASN1_INTEGER_set(X509_get_serialNumber(made.get()), extensionId);
    X509_gmtime_adj(X509_getm_notBefore(made.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(made.get()), 3600);
    X509_set_pubkey(made.get(), key.get());
    X509_NAME_add_entry_by_txt(X509_get_subject_name(made.get()), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
    if (*value == '\0') return made;
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, nullptr, extensionId, value);
    Check(extension && X509_add_ext(made.get(), extension, -1));
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
    return made;
}

auto Create(const std::filesystem::path& file) {
    return std::unique_ptr<BIO, decltype(&BIO_free)>(BIO_new_file(file.c_str(), "w"), BIO_free);
}

}  // namespace

TestCertificates::TestCertificates(const std::filesystem::path& folder,
                                   const std::string& subjectAltName, const std::string& commonName)
    : authority(folder / "authority.pem"),
      server(folder / "server.pem"),
      serverKey(folder / "server.key") {
    const Key rootKey = MakeKey();
    const Key leafKey = MakeKey();
    const Certificate root =
        MakeCertificate("Test authority", rootKey, NID_basic_constraints, "critical,CA:TRUE");
    const Certificate leaf =
        MakeCertificate(commonName.c_str(), leafKey, NID_subject_alt_name, subjectAltName.c_str());

    const auto signAndWrite = [&](const Certificate& subject, const std::filesystem::path& file) {
        // The signature covers the issuer's name, so the name has to be set before signing. For
        // the root, subject and issuer are the same, which makes it self-signed.
        X509_set_issuer_name(subject.get(), X509_get_subject_name(root.get()));
        Check(X509_sign(subject.get(), rootKey.get(), EVP_sha256()));
        Check(PEM_write_bio_X509(Create(file).get(), subject.get()));
    };
    signAndWrite(root, authority);
    signAndWrite(leaf, server);
    // Without a cipher the key is written unencrypted, so a server can load it without a
    // passphrase.
    Check(PEM_write_bio_PrivateKey(Create(serverKey).get(), leafKey.get(), nullptr, nullptr, 0,
                                   nullptr, nullptr));
}

}  // namespace lark::test
