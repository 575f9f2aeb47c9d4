/*
 * Shows a picture from its kept copy first and then asks the content server for a newer one.
 * SetImage cancels the request before it, shows what the disk has, and hands the copy's validators
 * to CoDownloadTexture, whose answer replaces the picture and the file. The addresses already
 * answered and the unreadable paths are shared by the objects of this class, while the running
 * request and the attempt number belong to one object.
 */
#include "services/texts/DownloadTexture.h"

#include <set>

#include "platform/image/Png.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Static.h"
#include "runtime/storage/Folders.h"
#include "runtime/ui/RawImage.h"
#include "services/packages/ContentClient.h"
#include "services/texts/LocalCopy.h"

namespace lark {
namespace {

// Addresses the content server has answered this run, and copies that could not be read now.
std::set<std::string>& Checked() {
    static auto& addresses = rt::Static<std::set<std::string>>();
    return addresses;
}
std::set<std::filesystem::path>& Unreadable() {
    static auto& paths = rt::Static<std::set<std::filesystem::path>>();
    return paths;
}

// The size is compared before the decoder sees the bytes. Kept copies and downloads both pass
// through here, so they meet the same limit.
platform::Result<platform::Image> Decode(std::string_view bytes) {
    if (bytes.size() > DownloadTexture::kMostImageBytes) {
        return platform::Failure{"larger than the bytes taken"};
    }
    return platform::DecodePng(bytes);
}

}  // namespace

std::filesystem::path DownloadTexture::TextureLocalPath() {
    return rt::Folders::Current().persistent / "EpisodeTexture";
}

const rt::ImagePixels& DownloadTexture::shown() const {
    // Static, because the function returns a reference that must outlive the call.
    static const rt::ImagePixels kNone;
    const auto* image = gameObject().Get<rt::RawImage>();
    return image ? image->texture : kNone;
}

rt::RawImage& DownloadTexture::Target() {
    auto* image = gameObject().Get<rt::RawImage>();
    return image ? *image : gameObject().Add<rt::RawImage>();
}

void DownloadTexture::Show(rt::ImagePixels image) {
    rt::RawImage& target = Target();
    target.texture = std::move(image);
    // The object may have been inactive until it had a picture.
    target.gameObject().SetActive(true);
}

void DownloadTexture::SetImage(std::string_view address) {
    if (running_) ContentClient::Instance()->Abort(std::exchange(running_, 0));
    // Raised on each call, so an answer that still arrives for an earlier address no longer
    // matches and is dropped.
    ++attempt_;
    lastAddress_ = std::string(address);
    // Without a content server the address is only the picture's path there: a copy kept from a
    // run that had one still shows.
    const bool hasServer = lastAddress_.find("://") != std::string::npos;
    // Without a server the part after the last slash is the name: "a/b.png" gives "b.png". With no
    // slash, rfind gives npos, npos + 1 wraps to 0, and the whole address is taken.
    const std::string name =
        hasServer ? ContentClient::FileNameOf(lastAddress_)
                  : ContentClient::SafeFileName(lastAddress_.substr(lastAddress_.rfind('/') + 1));
    if (name.empty()) {
        return rt::LogError("The picture address {0} names no file that can be kept", lastAddress_);
    }
    const std::filesystem::path path = TextureLocalPath() / name;
    std::optional<platform::Image> decoded;
    // The check keeps the image it decodes, so the file is not decoded again to be shown. A
    // decoding error is returned as the fault, and Read then sets the file aside.
    const LocalCopy copy = LocalCopy::Read(path, [&decoded](std::string_view bytes) {
        auto image = Decode(bytes);
        if (!image) return image.error();
        decoded = std::move(*image);
        return std::string();
    });
    if (copy.state == LocalCopy::State::Unreadable) Unreadable().insert(path);
    if (decoded) Show(std::make_shared<const platform::Image>(std::move(*decoded)));
    if (!hasServer || Checked().contains(lastAddress_) || !ContentClient::IsOnline()) return;
    CoDownloadTexture(lastAddress_, path, true, copy);
}

void DownloadTexture::CoDownloadTexture(const std::string& address,
                                        const std::filesystem::path& path, bool save,
                                        const LocalCopy& copy) {
    ContentClient::Fetch fetch{.url = address, .maxSize = kMostImageBytes};
    // Validators are sent only for a copy that was read and decoded, since a "not modified" answer
    // brings no picture.
    if (copy.state == LocalCopy::State::Good) {
        fetch.etag = copy.etag;
        fetch.lastModified = copy.lastModified;
    }
    const bool hasCopy = copy.state == LocalCopy::State::Good;
    running_ = ContentClient::Instance()->Get(
        fetch, [self = rt::Ref<DownloadTexture>(this), attempt = attempt_, address, path, save,
                hasCopy](const platform::Result<ContentClient::Answer>& answer) {
            // Tested before running_ is reset: a late answer to an earlier attempt must not wipe
            // the id of the request now running, which could then no longer be aborted.
            if (!self || self->attempt_ != attempt) return;
            self->running_ = 0;
            if (!answer) {
                // The picture stays as it was; the next SetImage tries again.
                return rt::LogError("The picture {0} was not downloaded: {1}", address,
                                    answer.error());
            }
            if (answer->notModified) {
                // Without a copy this answer leaves nothing to show, so the address stays
                // unchecked and the next SetImage asks again.
                if (hasCopy) Checked().insert(address);
                return;
            }
            // A body that does not decode changes neither the picture nor the file, and the
            // address may be asked for again.
            auto image = Decode(answer->body);
            if (!image) {
                return rt::LogError("The picture {0} is refused: {1}", address, image.error());
            }
            Checked().insert(address);
            self->Show(std::make_shared<const platform::Image>(std::move(*image)));
            // A file that could not be read may still be good, so the new picture is shown but not
            // written over it.
            if (save && !Unreadable().contains(path)) {
                LocalCopy::Write(path, answer->body, answer->etag, answer->lastModified);
            }
        });
}

void DownloadTexture::OnDestroy() {
    // HasInstance is asked first because the client may be gone before this object.
    if (running_ && ContentClient::HasInstance()) ContentClient::Instance()->Abort(running_);
}

}  // namespace lark
