#pragma once

#include <SDL.h>

#include <memory>
#include <string_view>

namespace rt::sdl {

template <auto kFree>
struct Free {
    template <class T>
    void operator()(T* pointer) const {
        kFree(pointer);
    }
};

template <class T, auto kFree>
using Handle = std::unique_ptr<T, Free<kFree>>;

using Surface = Handle<SDL_Surface, SDL_FreeSurface>;
using Texture = Handle<SDL_Texture, SDL_DestroyTexture>;

// Throws an rt::Error that reads "Cannot <action>: <SDL's reason>" unless `succeeded`.
void Require(bool succeeded, std::string_view action);

// Keeps one of SDL's subsystems running; the last to go shuts SDL down.
class Subsystem {
public:
    Subsystem(Uint32 flag, std::string_view action);
    ~Subsystem();
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;

private:
    Uint32 flag_;
};

}  // namespace rt::sdl
