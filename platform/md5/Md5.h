#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace platform {

// An MD5 digest, fed in pieces. For telling files apart, not for security.
class Md5 {
public:
    Md5();

    void Update(std::string_view bytes);
    // The digest as 32 lowercase hexadecimal digits, or empty where the system forbids MD5. The
    // hasher then starts afresh.
    std::string Finish();

private:
    void Begin();

    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context_;
    bool ok_ = false;
};

}  // namespace platform
