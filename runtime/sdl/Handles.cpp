/*
 * Turns SDL failures into exceptions that carry SDL's own reason, and pairs the start of a
 * subsystem with its stop through an object's lifetime.
 */
#include "runtime/sdl/Handles.h"

#include "runtime/core/Error.h"
#include "runtime/core/Format.h"

namespace rt::sdl {

void Require(bool succeeded, std::string_view action) {
    if (!succeeded) throw Error(Format("Cannot {0}: {1}", action, SDL_GetError()));
}

Subsystem::Subsystem(Uint32 flag, std::string_view action) : flag_(flag) {
    Require(SDL_InitSubSystem(flag) == 0, action);
}

Subsystem::~Subsystem() {
    SDL_QuitSubSystem(flag_);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace rt::sdl
