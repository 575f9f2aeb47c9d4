#pragma once

namespace lark {

// A block that blasts a second time once the board has settled; see DropController::AddDiggingTNT.
class IDiggingBlock {
public:
    virtual ~IDiggingBlock() = default;
    virtual void BoomDigging() = 0;
};

}  // namespace lark
