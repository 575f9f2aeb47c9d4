#include "services/AssetBundleDataManager.h"

#include "platform/files/Files.h"
#include "runtime/core/Log.h"
#include "runtime/storage/Folders.h"

namespace lark {

bool AssetBundleDataManager::GetAssetBundle(const std::string& name,
                                            const ProgressCallback& onProgress,
                                            const LoadedCallback& onLoaded, int /*episodeCode*/) {
    if (const auto found = loaded_.find(name); found != loaded_.end()) {
        if (onLoaded) onLoaded(found->second.get());
        return true;
    }
    const auto path = rt::Folders::Current().readOnly / "AssetBundleFiles" / (name + ".json");
    const auto bytes = platform::ReadFile(path);
    if (!bytes) {
        rt::LogError("{0} is not exist in the dictionary. count({1})", name, loaded_.size());
        return false;
    }
    auto bundle = std::make_shared<AssetBundle>();
    bundle->name = name;
    try {
        const auto json = nlohmann::json::parse(*bytes);
        bundle->records = json.at("records");
        bundle->sprites = json.value("sprites", std::vector<std::string>{});
    } catch (const nlohmann::json::exception& error) {
        rt::LogError("The package {0} cannot be read: {1}", name, error.what());
        if (onLoaded) onLoaded(nullptr);
        return true;
    }
    if (onProgress) onProgress(1.0f);
    loaded_[name] = bundle;
    if (onLoaded) onLoaded(bundle.get());
    return true;
}

}  // namespace lark
