/*
 * Keeps scene builders by name and works through a queue of loads, one step per Advance. Only the
 * front load makes progress; when its frames are up it leaves the queue and LoadNow swaps the
 * scenes.
 */
#include "runtime/core/Scenes.h"

#include <algorithm>

#include "runtime/core/Log.h"
#include "runtime/core/World.h"

namespace rt {
namespace {

constexpr int kLoadFrames = 3;
constexpr float kLoadedProgress = 0.9f;

}  // namespace

void Scenes::Register(std::string name, std::function<void()> builder) {
    builders_[std::move(name)] = std::move(builder);
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string name, bool allowActivation) {
    auto load = std::make_shared<SceneLoad>(SceneLoad{std::move(name), allowActivation});
    if (CheckKnown(load->name)) {
        loads_.push_back(load);
    } else {
        // Finished at once and not queued; progress stays 0.
        load->done = load->failed = true;
    }
    return load;
}

bool Scenes::LoadNow(const std::string& name) {
    if (!CheckKnown(name)) return false;
    World& world = World::Current();
    world.DestroyRoots(/*keepAliveToo=*/false);
    activeName_ = name;
    // A builder that throws is logged, and the load still counts as successful since the old scene
    // was already torn down.
    Guarded([&] { world.Build(builders_.at(activeName_)); });
    return true;
}

void Scenes::Advance() {
    if (loads_.empty()) return;
    const std::shared_ptr<SceneLoad> load = loads_.front();
    framesLoading_ = std::min(framesLoading_ + 1, kLoadFrames);
    // Three frames give 0.3, 0.6 and 0.9.
    load->progress = kLoadedProgress * (static_cast<float>(framesLoading_) / kLoadFrames);
    if (framesLoading_ < kLoadFrames || (!load->allowActivation && loads_.size() == 1)) return;

    loads_.pop_front();
    // Reset before LoadNow, so a load queued by the builder counts its own frames from zero.
    framesLoading_ = 0;
    // A held load gets here only when another waits behind it; it fails without touching the
    // scene.
    load->failed = !load->allowActivation || !LoadNow(load->name);
    load->progress = 1;
    load->done = true;
}

bool Scenes::CheckKnown(std::string_view name) const {
    if (!Has(name)) LogError("There is no scene named '{0}'", name);
    return Has(name);
}

}  // namespace rt
