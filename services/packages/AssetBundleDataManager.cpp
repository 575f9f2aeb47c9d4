/*
 * Loads the package manifest, then asset packages by name, from the disk cache, the copies shipped
 * with the game or the content server. InitAssetBundleLoader must come first: it fills the
 * name-to-hash table that GetAssetBundle looks names up in, and loads the common package before
 * reporting ready. Requests wait in waiting_ while Load tries the sources in turn, and Answer
 * stores the result and calls them back. Bytes from every source pass through Check. A generation
 * number, raised by ClearAll, makes replies to older downloads harmless.
 */
#include "services/AssetBundleDataManager.h"

#include <algorithm>

#include "data/DefineValues.h"
#include "data/GlobalFunctions.h"
#include "platform/files/Files.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "runtime/core/Static.h"
#include "runtime/storage/Folders.h"
#include "services/packages/ContentClient.h"
#include "services/packages/PackageFormat.h"
#include "services/texts/DownloadLanguageText.h"

namespace lark {

namespace fs = std::filesystem;
using namespace package_format;
using Bundle = std::shared_ptr<const AssetBundle>;

namespace {

constexpr const char* kCommonPackage = "episodeslotatlas";

std::size_t MostBytes(const std::string& name) {
    return name == kManifestName ? kMostManifestBytes : kMostPackageBytes;
}

// Cached files that could not be read in this run: left as they are and not written over.
std::set<fs::path>& Unreadable() {
    static auto& paths = rt::Static<std::set<fs::path>>();
    return paths;
}

// The package in the bytes, when they are the version the hash names and in our format; the
// manifest also has to hold its table.
platform::Result<AssetBundle> Check(const std::string& name, const std::string& hash,
                                    std::string_view bytes) {
    // The zero hash means that no version is asked for, so the MD5 test is skipped. The manifest
    // is requested this way, as nothing names its hash in advance.
    if (hash != kZeroHash && HashOf(bytes) != hash) {
        return platform::Failure{"its MD5 is not the manifest's " + hash};
    }
    platform::Result<AssetBundle> bundle = Read(name, bytes, MostBytes(name));
    if (bundle && name == kManifestName) {
        if (const auto table = ManifestOf(*bundle); !table) return platform::Failure{table.error()};
    }
    return bundle;
}

// A missing file is an ordinary miss and gives null without a log line. A file that exists but
// cannot be read may be good, so it is remembered and kept; one that reads but fails Check is
// moved away, which frees its path for a new download.
Bundle ReadCached(const std::string& name, const std::string& hash) {
    const fs::path path = AssetBundleLoader::CachedPath(name, hash);
    if (!platform::FileExists(path)) return nullptr;
    const auto bytes = platform::ReadFile(path);
    if (!bytes) {
        // insert reports true just the first time, so repeated requests for the same file warn
        // once.
        if (Unreadable().insert(path).second) {
            rt::LogWarning("The cached package {0} cannot be read now ({1}); it is left as it is",
                           path.string(), bytes.error());
        }
        return nullptr;
    }
    auto bundle = Check(name, hash, *bytes);
    if (bundle) return std::make_shared<const AssetBundle>(std::move(*bundle));
    const auto aside = platform::SetFileAside(path);
    rt::LogError("The cached package {0} is damaged ({1}); {2}", path.string(), bundle.error(),
                 aside ? "set aside as " + aside->string() : "not set aside: " + aside.error());
    return nullptr;
}

// The copy that ships with the game; with `anyVersion` also when its hash is not the manifest's.
Bundle ReadShipped(const std::string& name, const std::string& hash, bool anyVersion) {
    const auto& shipped = AssetBundleLoader::LocalSavedFiles();
    if (std::ranges::find(shipped, name) == shipped.end()) return nullptr;
    const fs::path path = rt::Folders::Current().readOnly /
                          AssetBundleLoader::AssetBundleFolderInStreamingAsset / (name + ".json");
    const auto bytes = platform::ReadFile(path);
    if (!bytes) {
        rt::LogError("The shipped package {0} cannot be read: {1}", path.string(), bytes.error());
        return nullptr;
    }
    // Any version still has to pass the size and format checks; the zero hash lifts the MD5 test
    // alone.
    auto bundle = Check(name, anyVersion ? std::string(kZeroHash) : hash, *bytes);
    if (!bundle) {
        // A refusal in the strict pass is not logged, since an older shipped copy is normal after
        // a content update and Load goes on to other sources.
        if (anyVersion)
            rt::LogError("The shipped package {0} is refused: {1}", name, bundle.error());
        return nullptr;
    }
    if (anyVersion && hash != kZeroHash && HashOf(*bytes) != hash) {
        rt::LogWarning("The package {0} comes from the game's own copy, not the manifest's {1}",
                       name, hash);
    }
    return std::make_shared<const AssetBundle>(std::move(*bundle));
}

// Keeps the downloaded bytes as the one cached version of the name.
void Keep(const std::string& name, const std::string& hash, std::string_view bytes) {
    const fs::path path = AssetBundleLoader::CachedPath(name, hash);
    // The downloaded package is still used from memory in this run; it is just not stored.
    if (Unreadable().contains(path)) return;
    if (const platform::Status written = platform::WriteFileWhole(path, bytes); !written) {
        rt::LogError("The package {0} is not cached: {1}", name, written.error());
        return;
    }
    std::error_code error;
    // Other versions go after the new one is written, so a failed write leaves the old file in
    // place. With A.json cached and B downloaded, B.json is written first and A.json is then
    // removed. Each name has its own folder, so no other package is touched.
    for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path(), error)) {
        const fs::path other = entry.path();
        if (other != path && other.extension() == ".json" && !Unreadable().contains(other)) {
            fs::remove(other, error);
        }
    }
}

void Download(const std::string& name, const std::string& hash, std::function<void(Bundle)> done) {
    const std::string url = AssetBundleLoader::ServerAddress() + "/" + name;
    ContentClient::Instance()->Get(
        {.url = url, .maxSize = MostBytes(name)},
        [=](const platform::Result<ContentClient::Answer>& answer) {
            // A 304 carries no body to check, so it counts as a failure like any other.
            if (!answer || answer->notModified) {
                rt::LogError("The package {0} was not downloaded from {1}: {2}", name, url,
                             answer ? "an unasked 304" : answer.error());
                return done(nullptr);
            }
            auto bundle = Check(name, hash, answer->body);
            if (!bundle) {
                rt::LogError("The package {0} from {1} is refused: {2}", name, url, bundle.error());
                return done(nullptr);
            }
            // Runs after Check, so refused bytes never reach the cache. A failed write does not
            // fail the download: the caller gets the package either way.
            Keep(name, hash, answer->body);
            done(std::make_shared<const AssetBundle>(std::move(*bundle)));
        });
}

}  // namespace

namespace AssetBundleLoader {

const std::vector<std::string>& LocalSavedFiles() {
    static const std::vector<std::string> names{"Android", "episodedata001-1", "episodedata001-2",
                                                "episodeslotatlas"};
    return names;
}

std::string ServerAddress() {
    return rt::Format("{0}episode_data/android/{1}", DefineValues::S3URL,
                      GlobalFunctions::AssetBundleVersion());
}

fs::path CachedPath(const std::string& name, const std::string& hash) {
    return rt::Folders::Current().cache / "AssetBundles" / name / (hash + ".json");
}

bool IsCached(const std::string& name, const std::string& hash) {
    return platform::FileExists(CachedPath(name, hash));
}

bool CheckStreamingAssets(const std::string& name, const std::string& hash) {
    const auto& shipped = LocalSavedFiles();
    return !IsCached(name, hash) && std::ranges::find(shipped, name) != shipped.end();
}

}  // namespace AssetBundleLoader

// Offline, the manifest is handled before this returns; online, it returns at once and OnManifest
// runs when the download ends. Callers must wait for the ready flag in both cases.
void AssetBundleDataManager::InitAssetBundleLoader() {
    ClearAll();
    const std::string zero(kZeroHash);
    const auto local = [zero] {
        Bundle manifest = ReadCached(kManifestName, zero);
        return manifest ? manifest : ReadShipped(kManifestName, zero, true);
    };
    if (!ContentClient::IsOnline()) return OnManifest(local());
    // The cached manifest stays until a new one has come whole.
    Download(kManifestName, zero,
             [self = rt::Ref<AssetBundleDataManager>(this), generation = generation_,
              local](Bundle manifest) {
                 // The manager may have been destroyed, or cleared and started again, while the
                 // download ran; a late manifest must not overwrite the newer table.
                 if (!self || self->generation_ != generation) return;
                 self->OnManifest(manifest ? manifest : local());
             });
}

void AssetBundleDataManager::OnManifest(Bundle manifest) {
    if (manifest) {
        loaded_[kManifestName] = manifest;
        std::vector<std::string> refused;
        if (auto table = ManifestOf(*manifest, &refused)) {
            dicAssetBundleFileNames = std::move(*table);
        }
        for (const std::string& name : refused) {
            // The name comes from the manifest's data, so it is cut to 64 bytes and escaped to
            // ASCII. The replace handler matters because the cut can split a UTF-8 character, on
            // which dump would otherwise throw.
            rt::LogError(
                "The package manifest's entry {0} is left out: not a package name and "
                "an MD5",
                nlohmann::json(name.substr(0, 64))
                    .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
        }
    } else {
        rt::LogError("There is no package manifest: no episode package can be loaded");
    }
    // Ready means that start-up loading has ended, not that it succeeded: the argument is ignored,
    // and the flag is also set when the manifest or the common package is absent.
    const auto ready = [self = rt::Ref<AssetBundleDataManager>(this),
                        generation = generation_](const AssetBundle*) {
        if (!self || self->generation_ != generation) return;
        self->isReady_ = true;
        rt::Log("--------------------------- isReady");
    };
    if (!dicAssetBundleFileNames.contains(kCommonPackage)) {
        rt::LogError("The package manifest does not list {0}", kCommonPackage);
        return ready(nullptr);
    }
    // The callback is queued before Load, which may answer before it returns.
    waiting_[kCommonPackage].loaded.push_back(ready);
    Load(kCommonPackage, dicAssetBundleFileNames.at(kCommonPackage));
}

void AssetBundleDataManager::ClearAll() {
    // Downloads under way are not cancelled; they compare their captured generation with this one
    // and drop their result. Callbacks still waiting are discarded without being called.
    ++generation_;
    isReady_ = false;
    dicAssetBundleFileNames.clear();
    loaded_.clear();
    waiting_.clear();
}

// False means that the name is refused and no callback will follow. True means that onLoaded is
// called, possibly before this returns, with null if every source fails, unless ClearAll
// intervenes.
bool AssetBundleDataManager::GetAssetBundle(const std::string& name,
                                            const ProgressCallback& onProgress,
                                            const LoadedCallback& onLoaded, int episodeCode) {
    if (!IsSafeName(name) || !dicAssetBundleFileNames.contains(name)) {
        rt::LogError("{0} is not exist in the dictionary. count({1})",
                     IsSafeName(name) ? name : "(a name that is no file name)",
                     dicAssetBundleFileNames.size());
        return false;
    }
    // Comes before the lookup, so the episode's text is checked even when its package is already
    // in memory.
    if (episodeCode > 0) DownloadLanguageText::Instance()->CheckAndUpdateEpisodeText(episodeCode);
    if (const auto found = loaded_.find(name); found != loaded_.end()) {
        if (onLoaded) onLoaded(found->second.get());
        return true;
    }
    Waiting& waiting = waiting_[name];
    // Read before this request is added, or it would always look under way and no load would
    // start. The empty callback stored for a missing onLoaded keeps the list non-empty, so later
    // requests see the running load.
    const bool underWay = !waiting.loaded.empty() || !waiting.progress.empty();
    if (onProgress) waiting.progress.push_back(onProgress);
    // One load for every request while it runs; each is answered.
    waiting.loaded.push_back(onLoaded ? onLoaded : [](const AssetBundle*) {});
    // Load may answer at once and erase the entry that waiting refers to, so the reference must
    // not be used after this call.
    if (!underWay) Load(name, dicAssetBundleFileNames.at(name));
    return true;
}

std::string AssetBundleDataManager::GetHash128(const std::string& name) const {
    if (const auto found = dicAssetBundleFileNames.find(name);
        found != dicAssetBundleFileNames.end()) {
        return found->second;
    }
    rt::LogError("Cannot fine {0} from dicAssetBundleFileNames", name);
    // An unknown name gives the zero hash, which Check accepts as any version; callers cannot tell
    // it from a real entry by the return value alone.
    return std::string(kZeroHash);
}

// From the cache at the hash, else the shipped copy of that version, else the content server,
// else the shipped copy of any version.
void AssetBundleDataManager::Load(const std::string& name, const std::string& hash) {
    if (Bundle bundle = ReadCached(name, hash)) return Answer(name, bundle);
    if (AssetBundleLoader::CheckStreamingAssets(name, hash)) {
        if (Bundle bundle = ReadShipped(name, hash, false)) return Answer(name, bundle);
    }
    if (!ContentClient::IsOnline()) return Answer(name, ReadShipped(name, hash, true));
    // Zero is reported just when a download starts; packages found on disk go straight to 1.
    for (const ProgressCallback& progress : waiting_[name].progress) progress(0);
    Download(name, hash,
             [self = rt::Ref<AssetBundleDataManager>(this), generation = generation_, name,
              hash](Bundle bundle) {
                 if (!self || self->generation_ != generation) return;
                 self->Answer(name, bundle ? bundle : ReadShipped(name, hash, true));
             });
}

void AssetBundleDataManager::Answer(const std::string& name, Bundle bundle) {
    // A failure is not remembered, so the next request for the name tries all the sources again.
    if (bundle) loaded_[name] = bundle;
    // The list is moved out and erased before any callback runs. A callback that asks for the same
    // name then finds it loaded or, after a failure, starts a new load instead of growing the list
    // being walked.
    const Waiting waiting = std::move(waiting_[name]);
    waiting_.erase(name);
    const int generation = generation_;
    if (bundle) {
        for (const ProgressCallback& progress : waiting.progress) progress(1);
    }
    for (const LoadedCallback& loaded : waiting.loaded) {
        // If the first of three callbacks calls ClearAll, the other two are not called. The local
        // bundle keeps the package alive until the running callback returns, even though loaded_
        // has let it go.
        if (generation != generation_) return;  // A callback cleared everything.
        loaded(bundle.get());
    }
}

}  // namespace lark
