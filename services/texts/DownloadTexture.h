#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/http/HttpClient.h"
#include "runtime/core/Behaviour.h"
#include "runtime/render/Painter.h"

namespace rt {
class RawImage;
}

namespace lark {

struct LocalCopy;

// Shows an episode's picture, by its address, on the raw image of its object (one is added when
// there is none). A copy downloaded earlier (the folder "EpisodeTexture" of the player's data,
// under the address's file name) shows at once; with a content server the address is checked once
// a run, and a newer picture replaces the copy, whole, and what is shown.
class DownloadTexture final : public rt::Behaviour {
public:
    static constexpr std::size_t kMostImageBytes = 4 << 20;

    void SetImage(std::string_view address);
    const std::string& lastAddress() const { return lastAddress_; }
    // What is shown, or null.
    const rt::ImagePixels& shown() const;

    // "<persistent>/EpisodeTexture".
    static std::filesystem::path TextureLocalPath();

    void OnDestroy() override;

private:
    void CoDownloadTexture(const std::string& address, const std::filesystem::path& path, bool save,
                           const LocalCopy& copy);
    void Show(rt::ImagePixels image);
    rt::RawImage& Target();

    std::string lastAddress_;
    platform::HttpClient::RequestId running_ = 0;
    int attempt_ = 0;  // Of SetImage: the answer to an earlier one is dropped.
};

}  // namespace lark
