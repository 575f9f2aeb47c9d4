/*
 * Reads one data file into a container, trying the player's copy in the persistent folder before
 * the shipped one in the read-only folder. Both go through FromText, and a failure at any step
 * travels up as a Result that carries its reason. LoadPlayersFile decides what becomes of a
 * player's file that fails, and its isUnreadable flag reaches the delivered container as
 * isSaveBlocked.
 */
#include "data/CacheLoader.h"

#include <nlohmann/json.hpp>

#include "framework/io/ZipUtil.h"
#include "platform/files/Files.h"
#include "runtime/core/Log.h"
#include "runtime/storage/Folders.h"

namespace lark {
namespace {

using Container = std::shared_ptr<DataContainerBase>;
using platform::Failure;
using platform::Result;

platform::Status HasRequiredMembers(std::string_view text, const DataContainerBase& container) {
    const auto required = container.RequiredMembers();
    if (required.empty()) return platform::kOk;
    // Parsed again here, because a filled container does not show whether a value was read or is a
    // default. Text that is not JSON gives a discarded value, in which no pointer is found.
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    for (const std::string_view member : required) {
        const nlohmann::json::json_pointer pointer{std::string(member)};
        // A null counts as missing: {"myInfo":{"cash":null}} fails for "/myInfo/cash".
        if (!json.contains(pointer) || json.at(pointer).is_null())
            return Failure{rt::Format("the member {0} is missing", member)};
    }
    return platform::kOk;
}

Result<Container> FromText(const CacheFile& file, std::string_view text) {
    Container container = file.makeContainer();
    if (const auto read = platform::json::ReadInto(text, *container); !read)
        return Failure{read.error()};
    if (const auto found = HasRequiredMembers(text, *container); !found)
        return Failure{found.error()};
    // Comes last, so that it judges values from the file and not defaults left by a missing
    // required member.
    if (const auto valid = container->Validate(); !valid) return Failure{valid.error()};
    return container;
}

Result<Container> FromBytes(const CacheFile& file, const Result<std::string>& bytes) {
    if (!bytes) return Failure{bytes.error()};
    if (!file.isCompressed) return FromText(file, *bytes);
    const auto text = ZipUtil::DecompressBytes(*bytes);
    return text ? FromText(file, *text) : Failure{text.error()};
}

Container OrReport(const Result<Container>& container, const std::filesystem::path& path) {
    if (container) return *container;
    rt::LogError("Cannot use {0}: {1}", path.string(), container.error());
    return nullptr;
}

// Both members at their defaults mean that no player's file stands in the way, so a later save may
// write one.
struct PlayersFile {
    Container container;
    bool isUnreadable = false;
};

PlayersFile LoadPlayersFile(const CacheFile& file) {
    const auto path = rt::Folders::Current().persistent / file.name;
    if (!platform::FileExists(path)) return {};

    // A failed read tells nothing about the content, so the file is not set aside as a damaged one
    // is further down.
    const Result<std::string> bytes = platform::ReadFile(path);
    if (!bytes) {
        rt::LogError(
            "The player's data cannot be used now: {0}; the file stays as it is and is "
            "not saved over in this run",
            bytes.error());
        return {nullptr, true};
    }
    Result<Container> container = FromBytes(file, bytes);
    // Reached by a player's file that passed the container's own checks; a refusal here is handled
    // like damage.
    if (container && file.check) {
        if (const auto checked = file.check(**container); !checked)
            container = Failure{checked.error()};
    }
    if (container) {
        (*container)->isFromPlayersFile = true;
        return {*container};
    }

    // Once the file is moved, a save cannot destroy it, so saving stays allowed. If the move
    // fails, the block on saving protects it instead.
    if (const auto aside = platform::SetFileAside(path); aside) {
        rt::LogError("{0} is damaged ({1}); it is kept as {2} and the shipped one is used",
                     path.string(), container.error(), aside->string());
        return {};
    } else {
        rt::LogError(
            "{0} is damaged ({1}) and cannot be set aside ({2}); it is not saved over in this run",
            path.string(), container.error(), aside.error());
        return {nullptr, true};
    }
}

}  // namespace

void LoadCacheFile(const CacheFile& file, rt::Delegate<Container> completion) {
    const PlayersFile players = LoadPlayersFile(file);
    if (players.container) return completion(players.container);

    // Without the player's data in memory, a save would replace it with the shipped defaults.
    const auto deliver = [file, completion, blocked = players.isUnreadable](Container container) {
        if (blocked) {
            // A null could not carry the flag: DataManager::Load would put in its own blank, and a
            // save of that would replace the unreadable file.
            if (!container) container = file.makeContainer();
            container->isSaveBlocked = true;
        }
        completion(std::move(container));
    };
    const auto path = rt::Folders::Current().readOnly / file.name;
    if (file.isCompressed)
        return deliver(OrReport(FromBytes(file, platform::ReadFile(path)), path));

    // A phone may keep its shipped files behind a web address. The loader reports its own failures.
    const auto onText = [file, path, deliver](const std::string& text) {
        // Empty text passes as null without a second error line.
        deliver(text.empty() ? nullptr : OrReport(FromText(file, text), path));
    };
    ZipUtil::Instance()->DownloadDataFromPath(path.string(), {nullptr, onText});
}

}  // namespace lark
