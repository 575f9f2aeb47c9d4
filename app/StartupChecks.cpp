#include "app/StartupChecks.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <climits>
#include <memory>
#include <system_error>

#include "platform/files/Files.h"
#include "runtime/core/Format.h"

namespace lark {
namespace {

namespace fs = std::filesystem;

template <class... Args>
platform::Failure Refuse(std::string_view format, const Args&... args) {
    return {rt::Format(format, args...)};
}

platform::Status CheckAssets(const fs::path& folder) {
    const std::string text = folder.string();
    // Nothing fetches assets from a server: an address would be read as a missing folder.
    if (text.starts_with("http://") || text.starts_with("https://")) {
        return Refuse("The assets are read from a folder, not from {0}", text);
    }
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status)) return Refuse("There is no assets folder at {0}", text);
    if (!fs::is_directory(status)) return Refuse("The assets path {0} is not a folder", text);
    if (fs::is_empty(folder, error) || error) {
        return Refuse("The assets folder {0} is empty or cannot be read", text);
    }
    return platform::kOk;
}

// Writing a file is the only sure test: permissions, a full or read-only disk, a file in the way.
platform::Status CheckWritable(const char* what, const fs::path& folder) {
    const fs::path probe = folder / ".write-check";
    const platform::Status written = platform::WriteFileWhole(probe, "");
    if (!written) return Refuse("The {0} folder cannot be used: {1}", what, written.error());
    std::error_code ignored;
    fs::remove(probe, ignored);
    return platform::kOk;
}

// Whether the text holds a certificate in PEM, as the TLS library reads the file.
bool HoldsCertificate(const std::string& text) {
    if (text.size() > INT_MAX) return false;
    const std::unique_ptr<BIO, decltype(&BIO_free)> input(
        BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), &BIO_free);
    if (!input) return false;
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(
        PEM_read_bio_X509_AUX(input.get(), nullptr, nullptr, nullptr), &X509_free);
    ERR_clear_error();  // Left over, a failure would be blamed on the next connection.
    return certificate != nullptr;
}

platform::Status CheckCaFile(const fs::path& file) {
    if (file.empty()) return platform::kOk;
    const platform::Result<std::string> read = platform::ReadFile(file);
    if (!read) return Refuse("The certificate file cannot be used: {0}", read.error());
    if (!HoldsCertificate(*read)) {
        return Refuse("The certificate file cannot be used: {0} holds no certificate in PEM",
                      file.string());
    }
    return platform::kOk;
}

}  // namespace

platform::Status CheckStartup(const Options& options) {
    platform::Status status = CheckAssets(options.folders.readOnly);
    if (status) status = CheckCaFile(options.caFile);
    if (status) status = CheckWritable("data", options.folders.persistent);
    if (status) status = CheckWritable("cache", options.folders.cache);
    return status;
}

}  // namespace lark
