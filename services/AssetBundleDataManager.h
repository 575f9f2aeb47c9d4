#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "services/packages/AssetBundle.h"

namespace lark {

// The episode screens' asset packages. At the login it loads the manifest ("Android": every
// package's name and the MD5 of its file) and the common sprite package ("episodeslotatlas"),
// then hands out any package the manifest lists: from the download cache at the manifest's hash,
// from the copy shipped in assets/AssetBundleFiles/, or from the content server.
//
// Online (a content server and a network) the manifest is fetched anew; until a new one is whole
// the cached one stays, and without one the shipped one serves. Ready either way.
class AssetBundleDataManager final : public Singleton<AssetBundleDataManager> {
public:
    using ProgressCallback = std::function<void(float)>;
    using LoadedCallback = std::function<void(const AssetBundle*)>;

    bool IsReady() const { return isReady_; }
    void InitAssetBundleLoader();
    // Unloads every package, forgets the manifest; a load under way answers no one.
    void ClearAll();

    // False, with an error line, when the manifest does not list the name. Otherwise the callback
    // gets the package, or null when it could not be loaded: at once from a local copy, later
    // from a download. An episode code above 0 first asks for that episode's texts.
    bool GetAssetBundle(const std::string& name, const ProgressCallback& onProgress,
                        const LoadedCallback& onLoaded, int episodeCode = 0);
    bool UnloadAssetBundle(const std::string& name) { return loaded_.erase(name) > 0; }
    // The manifest's MD5 of the package, or the zero hash with an error line.
    std::string GetHash128(const std::string& name) const;

private:
    void OnManifest(std::shared_ptr<const AssetBundle> manifest);
    void Load(const std::string& name, const std::string& hash);
    void Answer(const std::string& name, std::shared_ptr<const AssetBundle> bundle);

    bool isReady_ = false;
    int generation_ = 0;  // Of the manifest: answers for an earlier one are dropped.
    std::map<std::string, std::string> dicAssetBundleFileNames;
    std::map<std::string, std::shared_ptr<const AssetBundle>> loaded_;
    struct Waiting {
        std::vector<ProgressCallback> progress;
        std::vector<LoadedCallback> loaded;
    };
    std::map<std::string, Waiting> waiting_;
};

// Where packages come from. Files below the cache folder's "AssetBundles": "<name>/<hash>.json",
// one version per name.
namespace AssetBundleLoader {

inline constexpr const char* AssetBundleFolderInStreamingAsset = "AssetBundleFiles";
// The names of the shipped copies.
const std::vector<std::string>& LocalSavedFiles();
// The content server's folder of this bundle version: "<base>episode_data/android/<version>".
std::string ServerAddress();
std::filesystem::path CachedPath(const std::string& name, const std::string& hash);
bool IsCached(const std::string& name, const std::string& hash);
// Whether the shipped copy may serve: the cache has not that version, and the game ships the name.
bool CheckStreamingAssets(const std::string& name, const std::string& hash);

}  // namespace AssetBundleLoader

}  // namespace lark
