#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/model/BlockCodeAndCount.h"
#include "runtime/core/Behaviour.h"

namespace lark {

class Block;
struct BlockTables;

// The one place where blocks are made and taken back.
class BlockFactory final : public rt::Behaviour {
public:
    static BlockFactory* Instance() { return _instace; }

    const BlockTables* tables = nullptr;  // The shipped ones, unless the scene sets others.

    // Takes the level's colour weights from the board map.
    void LevelStart() { InitGeneralBlockCreationPro(); }
    // Takes back every block that is still out.
    void LevelFinish();

    // A shown block that is in no slot yet. A code that cannot be made is an error line and an
    // rt::Error.
    Block& GetBlock(std::string_view code);
    Block& GetBlockOnLevelStart(std::string_view code);
    Block& GetRandomBlock();
    Block& GetRandomUFO();
    void ReturnBlock(Block& block);

    // Every block that is out, oldest first.
    const std::vector<Block*>& activatedBlocks() const { return _activatedBlocks; }

    // A colour, drawn by the level's drop rates.
    std::string GetGeneralBlockCodeByPercent();
    std::string GetCode() { return GetGeneralBlockCodeByPercent(); }
    std::string GetRandomMatchingCode() { return GetGeneralBlockCodeByPercent(); }

    // The kind's code: "R" for "R0_b3", "ot" for "ot3".
    std::string CheckExtendBlockCode(std::string_view code) const;
    // Applies what the rest of the code says: direction, colour or hit points.
    static void SetBlockExtendsValue(Block& block, std::string_view code);

private:
    void Awake() override;

    void InitGeneralBlockCreationPro();
    Block& SpawnBlock(const std::string& baseCode);

    static inline rt::Ref<BlockFactory> _instace;

    std::vector<Block*> _activatedBlocks;
    int _dropGeneralBlockTotalPercent = 0;
    std::vector<BlockCodeAndCount> _generalBlockPercentage;
};

}  // namespace lark
