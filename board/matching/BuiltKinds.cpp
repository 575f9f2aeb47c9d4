/*
 * Looks up a block kind by its code and makes the piece only if the current world has its
 * template.
 */
#include "board/matching/BuiltKinds.h"

#include "board/pieces/BlockFactory.h"
#include "board/pieces/SpecialBlock.h"
#include "data/tables/BlockTables.h"
#include "runtime/core/Log.h"
#include "runtime/core/World.h"

namespace lark {

bool IsKindBuilt(const BlockSpec& kind) {
    return rt::World::Current().HasTemplate(kind.templateName);
}

SpecialBlock* MakeSpecialBlockIfBuilt(std::string_view code) {
    BlockFactory& factory = *BlockFactory::Instance();
    const BlockSpec* kind = factory.tables->blockSpecDB.getBlockSpec(code);
    if (!kind || !IsKindBuilt(*kind)) {
        rt::LogError("The block kind \"{0}\" is not built yet", code);
        return nullptr;
    }
    // The cast is to a reference, so a block that is not a SpecialBlock throws std::bad_cast
    // rather than giving null.
    return &dynamic_cast<SpecialBlock&>(factory.GetBlock(code));
}

}  // namespace lark
