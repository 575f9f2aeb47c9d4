/*
 * Takes a picture of the game window, encodes it as JPEG in memory and uploads it to the tools
 * server as a multipart form. AddCaptureButton makes the button, whose press starts the routine
 * RecordFrame. The routine waits a frame, captures, encodes, builds the body, sends the request
 * and then sleeps until the reply callback has filled the shared Upload. Its failures are logged
 * and reported as false to the completion delegate.
 */
#include "devtools/screenshot/ScreenCaptureAndSend.h"

#include <jpeglib.h>
#include <cstdio>

#include <memory>

#include "data/GlobalDataStorage.h"
#include "devtools/toolsserver/ToolsServerClient.h"
#include "framework/scene/KeepAlive.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/Screen.h"
#include "runtime/sdl/Window.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Text.h"

namespace lark::devtools {
namespace {

namespace ui = rt::ui;

// Sent as the level when the storage holds none.
constexpr int kNoLevel = 2;
constexpr int kCaptureOrder = 1000;
constexpr rt::Vec2 kButtonTopLeft{300, 100};
constexpr rt::Vec2 kButtonSize{100, 100};

// The manager has to stay the first member: libjpeg only knows a pointer to it, and ThrowJpegError
// casts that pointer back to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    char message[JMSG_LENGTH_MAX] = {};
};

// libjpeg does not expect error_exit to return, and its default handler ends the process. Throwing
// instead takes the error to the catch in EncodeJpeg.
[[noreturn]] void ThrowJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    throw std::runtime_error(error->message);
}

// What is left of one upload when its routine is stopped: the request is let go.
struct Upload {
    platform::HttpClient::RequestId id = 0;
    std::optional<platform::HttpOutcome> outcome;
};

class AbortUnlessDone {
public:
    explicit AbortUnlessDone(std::shared_ptr<Upload> upload) : upload_(std::move(upload)) {}
    // Runs when the routine's frame is destroyed, at its normal end as well as when it is stopped
    // during the wait. Only a request that was sent, so has an id, and has no outcome yet is
    // aborted.
    ~AbortUnlessDone() {
        if (upload_->id && !upload_->outcome) AbortToolsServerRequest(upload_->id);
    }
    AbortUnlessDone(const AbortUnlessDone&) = delete;
    AbortUnlessDone& operator=(const AbortUnlessDone&) = delete;

private:
    std::shared_ptr<Upload> upload_;
};

}  // namespace

platform::Result<std::vector<std::uint8_t>> EncodeJpeg(const rt::sdl::Screenshot& shot) {
    // The pixel count must match the size exactly, as the loop below indexes by width and height.
    // The cast makes the product a size_t, so it cannot overflow an int.
    if (shot.width <= 0 || shot.height <= 0 ||
        shot.pixels.size() != static_cast<std::size_t>(shot.width) * shot.height) {
        return platform::Failure{"No picture to encode"};
    }
    jpeg_compress_struct info{};
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = ThrowJpegError;
    // Null and 0 let jpeg_mem_dest allocate the buffer itself. It belongs to the caller
    // afterwards, so both ways out free it.
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    std::vector<std::uint8_t> jpeg;
    try {
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &memory, &size);
        info.image_width = static_cast<JDIMENSION>(shot.width);
        info.image_height = static_cast<JDIMENSION>(shot.height);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        // The defaults depend on the input colour space, so that has to be set before this call.
        jpeg_set_defaults(&info);
        jpeg_start_compress(&info, TRUE);
        std::vector<JSAMPLE> row(static_cast<std::size_t>(shot.width) * 3);
        // jpeg_write_scanlines advances next_scanline, which ends the loop. At a width of 1080,
        // scanline 2 starts at pixel 2160; each pixel gives its first three components, and the
        // fourth is dropped.
        while (info.next_scanline < info.image_height) {
            const std::size_t first = static_cast<std::size_t>(info.next_scanline) * shot.width;
            for (int x = 0; x < shot.width; ++x) {
                const rt::art::Rgba& pixel = shot.pixels[first + x];
                for (int c = 0; c < 3; ++c) row[x * 3 + c] = pixel[c];
            }
            JSAMPROW rows[] = {row.data()};
            jpeg_write_scanlines(&info, rows, 1);
        }
        // Finishing writes out the rest of the data and sets the final pointer and size, so the
        // copy has to come after it.
        jpeg_finish_compress(&info);
        jpeg.assign(memory, memory + size);
    } catch (const std::exception& cause) {
        jpeg_destroy_compress(&info);
        std::free(memory);
        return platform::Failure{rt::Format("The screenshot cannot be encoded: {0}", cause.what())};
    }
    jpeg_destroy_compress(&info);
    std::free(memory);
    return jpeg;
}

std::string MultipartBody(const std::vector<FormPart>& parts, std::string& boundary) {
    const auto appearsIn = [&parts](const std::string& line) {
        return std::ranges::any_of(parts, [&](const FormPart& part) {
            return part.value.find(line) != std::string::npos;
        });
    };
    // A boundary found inside a value would end that part early, so the number goes up until no
    // value contains the line. If the picture's bytes held "----larkspire-form-0", the form would
    // use "----larkspire-form-1".
    for (int attempt = 0;; ++attempt) {
        boundary = rt::Format("----larkspire-form-{0}", attempt);
        if (!appearsIn(boundary)) break;
    }
    std::string body;
    for (const FormPart& part : parts) {
        // Each part opens with two dashes and the boundary, and an empty line parts its headers
        // from the value. The header of the request names the boundary without those two dashes;
        // the closing line has two more at its end.
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + part.name + "\"";
        if (!part.fileName.empty()) body += "; filename=\"" + part.fileName + "\"";
        body += "\r\n";
        if (!part.contentType.empty()) body += "Content-Type: " + part.contentType + "\r\n";
        body += "\r\n" + part.value + "\r\n";
    }
    return body + "--" + boundary + "--\r\n";
}

int ScreenCaptureAndSend::LevelOfScreenshot() {
    const std::shared_ptr<LevelData>& level = GlobalDataStorage::Instance()->loadLevelData;
    return level ? level->gid : kNoLevel;
}

void ScreenCaptureAndSend::Awake() {
    gameObject().KeepAlive();
    // Sets the reference size at once, so that it does not wait for the first regular update.
    Update();
}

void ScreenCaptureAndSend::Update() {
    if (auto* canvas = gameObject().Get<rt::Canvas>())
        canvas->referenceSize = rt::Screen::Current().size();
}

void ScreenCaptureAndSend::OnCapture() {
    // The closing line is logged after a failure too, since the callback ignores its result.
    StartRoutine(RecordFrame(ToolsServerBase(), LevelOfScreenshot(), true, kAppNameAbbrev,
                             {this, [](bool) { rt::Log("{0}", kUploadClosingLine); }}));
}

// The texts are taken by value because the routine outlives the call that starts it. Each way to
// its end calls onComplete once, but a routine stopped during a wait does not call it.
rt::Routine ScreenCaptureAndSend::RecordFrame(std::string address, int level, bool isDev,
                                              std::string appName, rt::Delegate<bool> onComplete) {
    co_await rt::WaitFrame();  // The frame of the press has been drawn by now.
    auto* window = rt::Runtime::Current().FindSystem<rt::sdl::Window>();
    if (!window) {
        rt::LogError("No screen to capture: the game runs without a window");
        co_return onComplete(false);
    }
    if (address.empty()) {
        rt::LogError("No tools server to send the screenshot to");
        co_return onComplete(false);
    }
    const auto jpeg = EncodeJpeg(window->Capture());
    if (!jpeg) {
        rt::LogError("{0}", jpeg.error());
        co_return onComplete(false);
    }
    std::string boundary;
    std::string body = MultipartBody(
        {{"level", std::to_string(level)},
         {"version", isDev ? "development" : "production"},
         {"app_name_abbrev", appName},
         {"screenshot", std::string(jpeg->begin(), jpeg->end()), "screenshot.jpg", "image/jpeg"}},
        boundary);
    platform::HttpRequest request{
        .method = platform::HttpMethod::Post,
        .url = address + std::string(kScreenshotUploadPath),
        .headers = {"Content-Type: multipart/form-data; boundary=" + boundary},
        .body = std::move(body),
        .maxResponseSize = kMaxReplySize,
    };
    auto upload = std::make_shared<Upload>();
    const AbortUnlessDone abortWhenStopped(upload);
    // The callback holds its own share of the Upload, so a reply that arrives after the routine is
    // gone still has a valid place to write to.
    upload->id = SendToToolsServer(
        request,
        {nullptr, [upload](const platform::HttpOutcome& outcome) { upload->outcome = outcome; }});
    co_await rt::WaitUntil([&upload] { return upload->outcome.has_value(); });

    const platform::HttpOutcome& outcome = *upload->outcome;
    if (outcome.state != platform::HttpState::Finished || !outcome.response) {
        rt::LogError("The screenshot upload failed: {0}", outcome.error);
        co_return onComplete(false);
    }
    // Any status outside 200 to 299 is a failure, so a redirect such as 302 counts as one too.
    if (outcome.response->status < 200 || outcome.response->status > 299) {
        rt::LogError("The screenshot upload failed: status {0} {1}", outcome.response->status,
                     ServerTextForLog(outcome.response->body));
        co_return onComplete(false);
    }
    rt::Log("Finished Uploading Screenshot");
    onComplete(true);
}

void AddCaptureButton() {
    rt::Canvas& canvas = ui::AddCanvas("ScreenCaptureAndSend", kCaptureOrder);
    auto& capture = canvas.gameObject().Add<ScreenCaptureAndSend>();
    // The constants give the top left corner with y downwards, while the button is placed by its
    // centre from the canvas's top left with y upwards: 300 + 50 = 350 and -(100 + 50) = -150.
    const rt::Vec2 centre{kButtonTopLeft.x + kButtonSize.x / 2,
                          -(kButtonTopLeft.y + kButtonSize.y / 2)};
    rt::Button& button =
        ui::AddButton(canvas.gameObject(), "Capture", {centre, kButtonSize, {0, 1}}, "Capture",
                      {0.85f, 0.35f, 0.2f});
    button.gameObject().GetInChildren<rt::Text>()->style.fontSize = 20;
    button.onClick.Add({&capture, &ScreenCaptureAndSend::OnCapture});
}

}  // namespace lark::devtools
