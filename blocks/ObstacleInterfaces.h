#pragma once

namespace lark {

// An obstacle or cover that a match in a neighbouring slot hits.
class IMatchingAroundObs {
public:
    virtual void OnMatchingAround() = 0;

protected:
    ~IMatchingAroundObs() = default;
};

// A cover that takes the match of the block under it.
class IMatchingDirectObs {
public:
    virtual void OnMatching(bool useEffect) = 0;

protected:
    ~IMatchingDirectObs() = default;
};

// A kind with hit points.
class IHPBlock {
public:
    // Also redraws the icon.
    virtual void SetHP(int hp) = 0;
    virtual int GetHP() const = 0;
    // What a block gets whose code carries no digit.
    virtual int StartingHP() const = 0;

protected:
    ~IHPBlock() = default;
};

}  // namespace lark
