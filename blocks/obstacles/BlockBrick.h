#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "blocks/BlockObstacle.h"
#include "blocks/ObstacleInterfaces.h"
#include "blocks/obstacles/HitPoints.h"

namespace lark {

// Where a brick stands in a row of bricks of either colour.
enum class BRICK_POS_TYPE { ONLY, MID, LEFT, RIGHT };

// The looks of one colour of brick: element i of each list is the look for i + 1 hit points.
struct BlockBrickStorage {
    std::string atlas;
    std::vector<std::string> midBrickPrefabs;
    std::vector<std::string> onlyBrickPrefabs;
    std::vector<std::string> leftBrickPrefab;
    std::vector<std::string> rightBrickPrefab;

    // The looks of "obr1" to "obr9", named like "obr3_mid".
    static BlockBrickStorage ForCode(std::string_view code, std::string atlas);

    // A new look, under `parent`. Hit points beyond the list take its last look.
    rt::GameObject& GetObject(BRICK_POS_TYPE type, int hp, rt::GameObject& parent) const;
};

// A wall piece. When it breaks, the bricks of its colour next to it break 0.1 s later, whatever
// their hit points, and so on along the wall.
class BlockBrick : public WithHitPoints<BlockObstacle, 5>, public IMatchingAroundObs {
public:
    void ShowFromPool() override;
    // A brick's look is a piece chosen by its neighbours.
    void SetIcon(std::string_view spriteName) override;
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(const Attacker* attacker) override;
    bool CheckBlockCoverOnMatching() override;
    void PlayBreakEffect() override;

    void OnMatchingAround() override;

    // Chooses the look again from the bricks beside it. Not redone when a neighbour goes.
    virtual void SetLocationType() {}
    virtual void Die();
    void DieOnChain() { Die(); }

    bool IsDie() const { return _isDie; }
    // The look on show; null before the first.
    const rt::GameObject* IdleObject() const { return _idleObject; }

protected:
    void ChooseLook(const BlockBrickStorage& storage);
    void DestroyLook();

    bool _isDie = false;

private:
    void Damage();

    rt::GameObject* _idleObject = nullptr;
};

class BlockBrickRed final : public BlockBrick {
public:
    void SetLocationType() override;
    void Die() override;
};

class BlockBrickGray final : public BlockBrick {
public:
    void SetLocationType() override;
    void Die() override;
};

}  // namespace lark
