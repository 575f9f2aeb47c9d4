// Loaded into the game by the launch benchmarks (LD_PRELOAD): notes when each picture reaches the
// window, so that a launch can be timed on any build of the game, old ones too, without its help.
//
// LARKSPIRE_PRESENTS names the file; each present adds a line "<CLOCK_MONOTONIC ns> <r> <g> <b>",
// with the colour of the pixel at LARKSPIRE_PRESENTS_PIXEL ("x,y") just before it was shown.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using Present = void (*)(SDL_Renderer*);

long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

SDL_Color PixelAt(SDL_Renderer* renderer) {
    SDL_Color colour{};
    const char* place = std::getenv("LARKSPIRE_PRESENTS_PIXEL");
    int x = 0;
    int y = 0;
    if (!place || std::sscanf(place, "%d,%d", &x, &y) != 2) return colour;
    const SDL_Rect pixel{x, y, 1, 1};
    Uint32 value = 0;
    if (SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_RGBA32, &value, 4) != 0) {
        return colour;
    }
    SDL_memcpy(&colour, &value, sizeof colour);
    return colour;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    const SDL_Color colour = PixelAt(renderer);
    present(renderer);
    const long long shown = Now();
    if (const char* path = std::getenv("LARKSPIRE_PRESENTS")) {
        if (std::FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "%lld %d %d %d\n", shown, colour.r, colour.g, colour.b);
            std::fclose(file);
        }
    }
}
