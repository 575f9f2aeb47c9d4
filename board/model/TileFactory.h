#pragma once

#include <string>
#include <string_view>

#include "runtime/core/Behaviour.h"

namespace lark {

struct BlockTables;
class Tile;

// Makes tiles from level codes and takes them back.
class TileFactory final : public rt::Behaviour {
public:
    static constexpr std::string_view kPoolName = "TilePool";

    static TileFactory* Instance() { return instance_; }

    const BlockTables* tables = nullptr;  // The shipped ones, unless the scene sets others.

    // Throws rt::Error for a code that names no tile.
    Tile& GetTileByName(std::string_view code);
    void ReturnTile(Tile& tile);

    // The kind's code: `code` without a sofa's size or a cover's hit points.
    static std::string GetCode(std::string_view code);

private:
    void Awake() override;

    static inline rt::Ref<TileFactory> instance_;
};

}  // namespace lark
