#pragma once

#include <filesystem>
#include <string>

namespace lark::test {

// The PEM files of a new certificate authority and of a server certificate signed by it.
struct TestCertificates {
    // `subjectAltName` says whom the server's is for: "IP:127.0.0.1", "DNS:example.test".
    TestCertificates(const std::filesystem::path& folder, const std::string& subjectAltName);

    std::filesystem::path authority;
    std::filesystem::path server;
    std::filesystem::path serverKey;
};

}  // namespace lark::test
