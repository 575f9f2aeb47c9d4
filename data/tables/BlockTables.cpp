#include "data/tables/BlockTables.h"

#include "platform/files/Files.h"
#include "runtime/core/Log.h"
#include "runtime/core/Static.h"
#include "runtime/storage/Folders.h"

namespace lark {
namespace {

BlockTables ReadShipped() {
    const auto path = rt::Folders::Current().readOnly / "blockTables.json";
    const auto text = platform::ReadFile(path);
    auto tables = text ? platform::json::Read<BlockTables>(*text) : platform::Failure{text.error()};
    if (tables) return std::move(*tables);
    rt::LogError("Cannot use {0}: {1}", path.string(), tables.error());
    return {};
}

}  // namespace

const BlockTables& BlockTables::Shipped() {
    static auto& tables = rt::Static<std::optional<BlockTables>>();
    if (!tables) tables = ReadShipped();
    return *tables;
}

}  // namespace lark
