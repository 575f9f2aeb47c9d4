#pragma once

#include <string>
#include <vector>

#include "platform/links/LinkOpener.h"

namespace lark::test {

// The game's link opener for as long as it exists: it records the addresses instead of starting a
// browser. Every RuntimeTest has one, as `links`.
class FakeLinks final : public platform::LinkOpener {
public:
    FakeLinks() : previous_(Install(this)) {}
    ~FakeLinks() override { Install(previous_); }
    FakeLinks(const FakeLinks&) = delete;
    FakeLinks& operator=(const FakeLinks&) = delete;

    platform::Status Open(const std::string& address) override {
        if (!opener) return platform::Failure{"No program opens links"};
        opened.push_back(address);
        return platform::kOk;
    }

    std::vector<std::string> opened;
    // False: as a machine without a browser.
    bool opener = true;

private:
    platform::LinkOpener* previous_;
};

}  // namespace lark::test
