/*
 * Runs the program from its arguments to its exit status. Main parses the command line and answers
 * --help or --autoplay directly; otherwise it checks the folders, takes the lock on the data
 * folder and calls Play. Play builds the runtime and its back-end, fills in the global settings,
 * starts the game and runs frames until something asks to stop. The lock is held around the whole
 * of Play, so clean-up at the start and saving at the end both happen under it.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameFiles.h"
#include "app/GameScenes.h"
#include "app/StartupChecks.h"
#include "data/DefineValues.h"
#include "framework/diagnostics/LogRouting.h"
#include "net/NetworkDefines.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/sdl/Speaker.h"
#include "runtime/sdl/Window.h"
#include "runtime/storage/FolderLock.h"
#include "services/analytics/AppEventManager.h"
#include "services/packages/ContentClient.h"

#ifdef LARKSPIRE_DEVTOOLS
#include "devtools/DevTools.h"
#include "devtools/autoplay/AutoPlayCommand.h"
#endif

namespace lark {

namespace {

// Returned for a refused command line, a failed start-up check, a data folder that cannot be
// locked and a level that is not stored. Failures of the run itself give EXIT_FAILURE.
constexpr int kBadUsage = 2;

// A signal handler may do very little, so it sets this flag and RunFrames reads it between frames.
// The type makes the write whole, and volatile makes the loop read it anew.
volatile std::sig_atomic_t interrupted = 0;

// Ctrl+C ends the game as the close button does, with the player's data saved.
void QuitOnSignals() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { interrupted = 1; });
}

// A window runs on the wall clock with a fresh seed; the other back-ends keep the defaults of
// RuntimeConfig, so that their runs can repeat. A given --seed replaces either one.
rt::RuntimeConfig ConfigFor(const Options& options) {
    rt::RuntimeConfig config{.folders = options.folders};
    if (options.backend == Backend::Window) {
        config.clock = rt::ClockMode::Wall;
        config.seed = std::random_device{}();
    }
    config.seed = options.seed.value_or(config.seed);
    return config;
}

// After the window, so that the audio system (and with it the speaker) ends before it.
void StartSound() {
    rt::Audio::Current().SetOutput(rt::sdl::OpenSpeakerInBackground());
}

// Null when headless.
rt::sdl::Window* StartBackend(rt::Runtime& runtime, const Options& options) {
    // Done for headless runs too, which have no window to give the screen its size.
    rt::Screen::Current().Resize(options.width, options.height);
    if (options.backend == Backend::Headless) return nullptr;

    const bool offscreen = options.backend == Backend::Offscreen;
    auto& window = runtime.AddSystem<rt::sdl::Window>(
        rt::sdl::WindowOptions{"Larkspire", options.width, options.height, offscreen});
    if (!offscreen) StartSound();
    return &window;
}

void RunFrames(rt::Runtime& runtime, const Options& options) {
    rt::Clock& clock = runtime.clock();
    while (!interrupted && !runtime.quitRequested()) {
        // Tested before a frame runs, so no further frame starts once the count has reached
        // --frames.
        if (options.frames && clock.frameCount() >= *options.frames) return;
        // Scenes set their own rate; the player's choice holds over theirs.
        if (options.frameRate) clock.targetFrameRate = *options.frameRate;
        runtime.RunFrame();
    }
}

bool SaveScreenshot(rt::sdl::Window& window, const std::filesystem::path& path) {
    const platform::Status written = window.Capture().WritePng(path);
    if (!written) rt::LogError("Cannot write the screenshot: {0}", written.error());
    return static_cast<bool>(written);
}

// The process's exit status.
int Play(const Options& options) {
    const rt::RuntimeConfig config = ConfigFor(options);
    rt::Runtime runtime(config);
    // Main holds the lock on the data folder by now, so no other game is halfway through a write
    // there.
    runtime.folders().RemoveLeftovers(GameFiles());
    ContentClient::RemoveLeftovers(runtime.folders());
    std::fputs(rt::Format("Seed {0}\n", config.seed).c_str(), stderr);  // To replay the run.
    rt::sdl::Window* window = StartBackend(runtime, options);
    // These settings are globals, and they are filled in before StartGame so that the first
    // request already finds them.
    NetworkDefines::NET_SERVER_ADDR = options.server;
    NetworkDefines::extraCaFile = options.caFile;
    AppEventManager::IsAppEventUseOn = options.analytics;
    DefineValues::S3URL = options.content;
    ContentClient::extraCaFile = options.caFile;
#ifdef LARKSPIRE_DEVTOOLS
    devtools::InstallDevTools(
        {.startScene = options.startScene, .toolsServer = options.toolsServer});
#endif
    // The callback holds this by reference, so it has to stay alive while frames run.
    bool isLevelMissing = false;
    StartGame(options.level, [&runtime, &isLevelMissing] {
        isLevelMissing = true;
        runtime.RequestQuit();
    });

    RunFrames(runtime, options);
    bool succeeded = options.screenshot.empty();
    // The window is not null here, because ParseCommandLine refuses --screenshot when headless.
    // `succeeded` is false going in, so a capture that is cut short counts as a failure. It has to
    // come before Quit, while the window is still in use.
    if (!succeeded) rt::Guarded([&] { succeeded = SaveScreenshot(*window, options.screenshot); });
    runtime.Quit();
    // Outranks the screenshot's result: with a missing level the exit status is 2 even if a
    // picture was written.
    if (isLevelMissing) return kBadUsage;
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

int Main(const std::vector<std::string_view>& arguments) {
    const auto options =
        ParseCommandLine(arguments, rt::Folders::ForUser("larkspire", LARKSPIRE_ASSETS_DIR));
    if (!options) {
        std::fprintf(stderr, "%s\nTry --help.\n", options.error().c_str());
        return kBadUsage;
    }
    if (options->help) {
        std::fputs(HelpText().c_str(), stdout);
        return EXIT_SUCCESS;
    }
#ifdef LARKSPIRE_DEVTOOLS
    // Before the checks of the player's folders: the automatic player leaves them alone.
    if (options->autoplay) {
        RouteLogLines();
        return devtools::RunAutoPlay({.level = *options->autoplay,
                                      .games = options->games,
                                      .seed = options->seed.value_or(1),
                                      .jobs = options->jobs,
                                      .toolsServer = options->toolsServer,
                                      .assets = options->folders.readOnly});
    }
#endif

    // Comes before the lock, so an unusable folder is reported as such and not as a locking error.
    if (const platform::Status usable = CheckStartup(*options); !usable) {
        std::fprintf(stderr, "error: %s\n", usable.error().c_str());
        return kBadUsage;
    }

    QuitOnSignals();
    RouteLogLines();
    // Two games on one folder would each save their own view of it over the other's.
    const auto lock = rt::FolderLock::Take(options->folders.persistent);
    if (!lock) {
        std::fprintf(stderr, "error: %s\n", lock.error().c_str());
        return kBadUsage;
    }
    // The runtime lives inside Play, so it is already torn down when the exception is logged here.
    try {
        return Play(*options);
    } catch (const std::exception& exception) {
        rt::LogError("{0}", exception.what());
        return EXIT_FAILURE;
    }
}

}  // namespace

}  // namespace lark

int main(int argc, char** argv) {
    // Skips the program's name. The views point into argv, which lasts as long as the process.
    return lark::Main({argv + 1, argv + argc});
}
