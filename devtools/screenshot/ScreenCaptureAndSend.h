#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Event.h"
#include "runtime/sdl/Screenshot.h"
#include "runtime/time/Routine.h"

namespace lark::devtools {

// The application's short name on the tools server.
inline constexpr const char* kAppNameAbbrev = "lkp";
// The form's closing line of every upload, whatever its result.
inline constexpr const char* kUploadClosingLine =
    "결과에 따라 재시도 또는 목록 따로 뒀다가 다시 보낼 수 있도록 해주세요. ";

// The picture as JPEG at the encoder's default quality, alpha left out.
platform::Result<std::vector<std::uint8_t>> EncodeJpeg(const rt::sdl::Screenshot& shot);

struct FormPart {
    std::string name;
    std::string value;
    std::string fileName;  // Only for a file.
    std::string contentType;
};
// The parts as multipart/form-data, in their order; `boundary` is set to a line found in none.
std::string MultipartBody(const std::vector<FormPart>& parts, std::string& boundary);

// The developers' "Capture" button, at x 300, y 100 from the top left, 100 by 100 pixels: each
// press uploads the frame to the tools server, with the level, the build kind and the app's name.
class ScreenCaptureAndSend final : public rt::Behaviour {
public:
    // The level sent: the hand-over level's number, 2 when there is none.
    static int LevelOfScreenshot();

    void OnCapture();
    // One upload of the frame, once it has been drawn, to `address` (the server's base). False for
    // no screen to capture (headless), a failed request or an error status. Stopped early, the
    // request is aborted. Nothing is retried.
    rt::Routine RecordFrame(std::string address, int level, bool isDev, std::string appName,
                            rt::Delegate<bool> onComplete);

private:
    void Awake() override;
    // Keeps one unit of the canvas one pixel of the screen, whatever its size.
    void Update() override;
};

// Kept across scenes: the button above everything, on its own canvas.
void AddCaptureButton();

}  // namespace lark::devtools
