#pragma once

#include <filesystem>
#include <string>

namespace lark::test {

// The PEM files of a new certificate authority and of a server certificate signed by it.
struct TestCertificates {
    // `subjectAltName` says whom the server's is for: "IP:127.0.0.1", "DNS:example.test"; without
    // one, only its common name does.
    TestCertificates(const std::filesystem::path& folder, const std::string& subjectAltName,
                     const std::string& commonName = "Test server");

    std::filesystem::path authority;
    std::filesystem::path server;
    std::filesystem::path serverKey;
};

}  // namespace lark::test
