#include "data/CacheLoader.h"

#include "framework/io/ZipUtil.h"
#include "platform/files/Files.h"
#include "runtime/core/Log.h"
#include "runtime/storage/Folders.h"

namespace lark {
namespace {

using Container = std::shared_ptr<DataContainerBase>;
using platform::Failure;
using platform::Result;

Result<Container> FromText(const CacheFile& file, std::string_view text) {
    Container container = file.makeContainer();
    if (const auto read = platform::json::ReadInto(text, *container); !read)
        return Failure{read.error()};
    if (!container->IsUsable()) return Failure{"it holds no data"};
    return container;
}

Result<Container> FromDisk(const CacheFile& file, const std::filesystem::path& path) {
    const Result<std::string> text =
        file.isCompressed ? ZipUtil::DecompressBytesFromFile(path) : platform::ReadFile(path);
    return text ? FromText(file, *text) : Failure{text.error()};
}

Container OrReport(const Result<Container>& container, const std::filesystem::path& path) {
    if (container) return *container;
    rt::LogError("Cannot use {0}: {1}", path.string(), container.error());
    return nullptr;
}

Container LoadPlayersFile(const CacheFile& file) {
    const auto path = rt::Folders::Current().persistent / file.name;
    if (!platform::FileExists(path)) return nullptr;
    if (Container container = OrReport(FromDisk(file, path), path)) return container;
    if (const auto aside = platform::SetFileAside(path); aside) {
        rt::LogWarning("{0} is kept as {1}", file.name, aside->string());
    } else {
        rt::LogError("Cannot set {0} aside: {1}", file.name, aside.error());
    }
    return nullptr;
}

}  // namespace

void LoadCacheFile(const CacheFile& file, rt::Delegate<Container> completion) {
    if (const Container container = LoadPlayersFile(file)) return completion(container);

    const auto path = rt::Folders::Current().readOnly / file.name;
    if (file.isCompressed) return completion(OrReport(FromDisk(file, path), path));

    // A phone may keep its shipped files behind a web address. The loader reports its own failures.
    const auto onText = [file, path, completion](const std::string& text) {
        completion(text.empty() ? nullptr : OrReport(FromText(file, text), path));
    };
    ZipUtil::Instance()->DownloadDataFromPath(path.string(), {nullptr, onText});
}

}  // namespace lark
