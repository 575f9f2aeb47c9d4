#pragma once

#include <string_view>

namespace lark {

struct ObserverData;

// The steps of a turn; see GameManager for how they follow each other.
enum class LOGIC_SEQUENCE {
    MATCHING,
    SPECIAL_BLOCK,
    SPECIAL_BLOCK_MAKE,
    MIX_BLOCK_MAKE,
    DROP,
    SHUFFLE,
    LEVEL_RESULT_CHECK,
    TURNCOMPLETE,
};

std::string_view NameOf(LOGIC_SEQUENCE step);

// A controller of the level scene. GameManager calls each hook in the order of its controller list.
class IController {
public:
    virtual ~IController() = default;
    virtual void Init() {}
    virtual void LevelStart() {}
    virtual void LevelFinish() {}
};

// Runs one step of the turn, and hands over to the next when it is done.
class IFlowController {
public:
    virtual ~IFlowController() = default;
    virtual LOGIC_SEQUENCE logicSequence() const = 0;
    virtual void execute(const ObserverData& data) = 0;
};

class IUpdateController {
public:
    virtual ~IUpdateController() = default;
    virtual void OnUpdate() = 0;
};

}  // namespace lark
