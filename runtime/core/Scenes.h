#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

// A scene load under way.
struct SceneLoad {
    std::string name;
    // While false the load waits at a progress of 0.9, unless a later load replaces it.
    bool allowActivation = true;
    float progress = 0;
    bool done = false;
    bool failed = false;  // Done, but the old scene is still there.
};

// The named scenes. A load takes a few frames; at the end of its last one every object that is not
// kept alive is destroyed and the new scene's builder runs.
class Scenes {
public:
    static Scenes& Current();

    // Registering a name again replaces its scene.
    void Register(std::string name, std::function<void()> builder);
    bool Has(std::string_view name) const { return builders_.contains(name); }

    // Loads run one after another. An unknown name is an error line and a failed load.
    std::shared_ptr<SceneLoad> LoadAsync(std::string name, bool allowActivation = true);
    // For the first scene and for tests. False for an unknown name.
    bool LoadNow(const std::string& name);

    // Empty before the first load.
    const std::string& activeName() const { return activeName_; }

private:
    friend class Runtime;

    void Advance();
    bool CheckKnown(std::string_view name) const;

    std::map<std::string, std::function<void()>, std::less<>> builders_;
    std::deque<std::shared_ptr<SceneLoad>> loads_;
    int framesLoading_ = 0;
    std::string activeName_;
};

}  // namespace rt
