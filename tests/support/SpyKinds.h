#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "blocks/ObstacleInterfaces.h"
#include "blocks/specials/BlockBoomerang.h"
#include "blocks/specials/BlockUFO.h"
#include "blocks/tiles/HideTiles.h"
#include "board/pieces/BlockCover.h"
#include "data/tables/BlockTables.h"
#include "runtime/core/Static.h"
#include "runtime/core/World.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/support/BoardBench.h"

// Kinds that only write down what reaches them, for testing the engine apart from the real kinds.
namespace lark::test::spy {

// "ot hit, th hit": what was called since the last time this was.
inline std::string& calls = rt::Static<std::string>();
inline std::string TakeCalls() {
    return std::exchange(calls, {});
}
inline void Record(const std::string& code, const char* call) {
    calls += (calls.empty() ? "" : ", ") + code + ' ' + call;
}

// Asks its cover first, as the real kinds do.
template <class Base>
class Piece : public Base {
public:
    void OnMatching(bool) override {
        if (!this->CheckBlockCoverOnMatching()) Record(this->code(), "matched");
    }
    void OnDamageBy(const Attacker* attacker) override {
        if (!this->CheckBlockCoverOnDamage(attacker)) Record(this->code(), "hit");
    }
    void OnDamageByItem(HardItemController* item) override {
        if (!this->CheckBlockCoverOnDamageByItem(item)) Record(this->code(), "item");
    }
};

template <class Base>
class HitFromAround : public Piece<Base>, public IMatchingAroundObs {
public:
    void OnMatchingAround() override { Record(this->code(), "around"); }
};

class DirectCover final : public Piece<BlockCover>, public IMatchingDirectObs {
public:
    void OnMatching(bool) override { Record(code(), "matched"); }
};

class HideCover final : public TileHideCover {
public:
    void OnDamage(const Attacker*) override { Record(code(), "hit"); }
};

// From now on the kind record of `code`, and those that share its template, make a `Kind`.
template <class Kind>
void Replace(std::string_view code) {
    const BlockSpec& kind = *BlockTables::Shipped().blockSpecDB.getBlockSpec(code);
    rt::World::Current().RegisterTemplate(kind.templateName, [](rt::GameObject& object) {
        object.Add<rt::SpriteRenderer>();
        object.Add<Kind>();
    });
}

// Spies for the general blocks, wood, acrylic, rope and the hide cover. The TNT, UFO and boomerang
// do only what every special block does.
inline BenchOptions Kinds() {
    return {.addControllers = [](GameManager&) {
        Replace<Piece<Block>>("b1");
        Replace<HitFromAround<BlockObstacle>>("ot");
        Replace<HitFromAround<BlockCover>>("oac");
        Replace<DirectCover>("oro");
        Replace<HideCover>("th");
        Replace<SpecialBlock>("T");
        Replace<BlockUFO>("UFO");
        Replace<BlockBoomerang>("B");
    }};
}

}  // namespace lark::test::spy
