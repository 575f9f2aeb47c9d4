/*
 * Loads the block tables that come with the game and reduces block and tile codes to the code of
 * their kind. The tables are read on first use and then kept. If the file cannot be read or
 * parsed, empty tables stand in, and kinds are then found by prefix alone.
 */
#include "data/tables/BlockTables.h"

#include <map>
#include <string>

#include "data/GameDefine.h"
#include "platform/files/Files.h"
#include "runtime/core/Log.h"
#include "runtime/core/Static.h"
#include "runtime/storage/Folders.h"

namespace lark {
namespace {

// Every game that a process runs reads the file again, as its folders may differ; a text read
// before is not parsed again.
const BlockTables& ReadShipped() {
    // Keyed by the file's whole text, so equal files share one parse. Map entries do not move, so
    // references handed out stay valid as more are added.
    static std::map<std::string, BlockTables, std::less<>> parsed;
    static const BlockTables none;
    const auto path = rt::Folders::Current().readOnly / "blockTables.json";
    auto text = platform::ReadFile(path);
    if (!text) {
        rt::LogError("Cannot use {0}: {1}", path.string(), text.error());
        return none;
    }
    if (const auto known = parsed.find(*text); known != parsed.end()) return known->second;
    auto tables = platform::json::Read<BlockTables>(*text);
    if (!tables) {
        rt::LogError("Cannot use {0}: {1}", path.string(), tables.error());
        return none;
    }
    return parsed.emplace(std::move(*text), std::move(*tables)).first->second;
}

}  // namespace

const BlockTables& BlockTables::Shipped() {
    static auto& tables = rt::Static<const BlockTables*>(nullptr);
    // A failed read also yields a non-null pointer, to the empty tables, so it is not tried again
    // on each call.
    if (!tables) tables = &ReadShipped();
    return *tables;
}

std::string BlockTables::BlockKindCode(std::string_view code) const {
    // The table has precedence over the prefixes below; an empty answer means the code is not
    // listed.
    if (std::string listed = blockDefaultCodeTable.GetDefaultCode(code); !listed.empty())
        return listed;
    // The toaster stands ahead of the wood, whose code begins its own.
    for (const char* kind :
         {GameDefine::ROCKET, GameDefine::BOOMERANG, GameDefine::TNT,
          GameDefine::BLOCK_TOASTER_DEFAULT_CODE, GameDefine::BLOCK_WOOD_DEFAULT_CODE,
          GameDefine::BLOCK_BRICK_RED_DEFAULT_CODE, GameDefine::BLOCK_BRICK_GRAY_DEFAULT_CODE,
          GameDefine::BLOCK_ROPE_DEFAULT_CODE, GameDefine::BLOCK_ACRYLIC_DEFAULT_CODE,
          GameDefine::BLOCK_CUSHION, GameDefine::BLOCK_POPCORN}) {
        // The first match wins, so a kind whose code begins with another's must stand before it.
        if (code.starts_with(kind)) return kind;
    }
    return std::string(code);
}

std::string BlockTables::TileKindCode(std::string_view code) {
    for (const char* sofa : {GameDefine::TILE_HIDE_SOFA_CODE1, GameDefine::TILE_HIDE_SOFA_CODE2,
                             GameDefine::TILE_HIDE_SOFA_CODE3}) {
        if (code.starts_with(sofa)) return sofa;
    }
    // Only codes of exactly three characters count as ice; a longer one with the same beginning is
    // returned whole.
    if (code.size() == 3 && code.starts_with(GameDefine::TILE_COVER_ICE))
        return GameDefine::TILE_COVER_ICE;
    return std::string(code);
}

}  // namespace lark
