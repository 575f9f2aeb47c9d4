#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "runtime/core/Random.h"
#include "runtime/storage/Folders.h"
#include "runtime/time/Clock.h"

namespace rt {

class Preferences;
class Scenes;
class Scheduler;
class Tweener;
class World;

// Something beside the scene that takes part in every frame: input, a renderer, a network pump.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnFrameBegin() {}  // Ahead of all game code.
    virtual void OnFrameEnd() {}    // After all game code.
};

struct RuntimeConfig {
    ClockMode clock = ClockMode::Virtual;
    std::uint64_t seed = 1;
    Folders folders;
};

// One run of the game. At most one exists at a time; everything else reaches it through Current()
// or the accessors beside each service (World::Current(), Clock::Current(), rt::Random(), ...).
// Ending it destroys every scene object and resets every rt::Static.
class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    // One frame: the clock, the systems' OnFrameBegin (input), Start, the fixed steps, Update,
    // timers and routines, tweens, destroys and scene changes, the systems' OnFrameEnd (drawing).
    void RunFrame();
    void RunFrames(int count);
    // Runs frames until the condition holds. False when it still does not after maxFrames.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    // Tells the behaviours when the focus changes. Losing it saves the preferences.
    void SetFocus(bool focused);
    bool focused() const { return focused_; }

    // Asks whoever runs the frames to stop and call Quit.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Runs the quit hooks and saves the preferences, once. A runtime that ends without this is like
    // a process that was killed.
    void Quit();

    // Systems run in the order they were added and end in the reverse order, after the scene.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }

    template <class T>
    T* FindSystem() const {
        // Some systems are asked for many times a frame; a final class needs no dynamic_cast.
        if constexpr (std::is_final_v<T>) {
            for (const auto& system : systems_) {
                const auto& held = *system;
                if (typeid(held) == typeid(T)) return static_cast<T*>(system.get());
            }
        } else {
            for (const auto& system : systems_) {
                if (auto* found = dynamic_cast<T*>(system.get())) return found;
            }
        }
        return nullptr;
    }

    // The system of that type, added on first use.
    template <class T>
    T& System() {
        T* found = FindSystem<T>();
        return found ? *found : AddSystem<T>();
    }

    void SetRandom(std::unique_ptr<RandomSource> source) { random_ = std::move(source); }

    Clock& clock() { return clock_; }
    const Folders& folders() const { return folders_; }
    // The seed of the run, for a stream of chance of its own that must not draw from random().
    std::uint64_t seed() const { return seed_; }
    Preferences& preferences() { return *preferences_; }
    RandomSource& random() { return *random_; }
    Scenes& scenes() { return *scenes_; }
    Scheduler& scheduler() { return *scheduler_; }
    Tweener& tweener() { return *tweener_; }
    World& world() { return *world_; }

private:
    bool FreeEnded();
    void RunSystems(void (FrameSystem::*phase)());

    Clock clock_;
    Folders folders_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<RandomSource> random_;
    std::uint64_t seed_ = 1;
    std::unique_ptr<Scenes> scenes_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Tweener> tweener_;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    bool focused_ = true;
    bool quitRequested_ = false;
    bool hasQuit_ = false;
};

}  // namespace rt
