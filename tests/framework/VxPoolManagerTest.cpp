/*
 * Checks that blocks and effects made from one template return to their separate pools, that a
 * missing pool is reported, and that the newest manager stays registered when an older one goes.
 */
#include "framework/core/VxPoolManager.h"

#include "runtime/core/Pool.h"
#include "runtime/core/World.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using VxPoolManagerTest = RuntimeTest;

TEST_F(VxPoolManagerTest, BlocksAndEffectsGoBackToTheirOwnPools) {
    runtime().world().RegisterTemplate("Thing", [](rt::GameObject& o) { o.Add<rt::Behaviour>(); });
    rt::Pool& blocks = rt::Pool::Create("Block");
    rt::Pool& effects = rt::Pool::Create("Effect");
    auto& pools = Spawn<VxPoolManager>();

    rt::GameObject* block = pools.GetBlock("Thing");
    rt::GameObject* effect = pools.GetEffect("Thing");
    effect->SetParent(block);
    // The effect now hangs under the block and the block under nothing, so the current parent does
    // not tell which pool an object came from.
    block->SetParent(nullptr);
    pools.ReturnEffect(*effect);
    pools.ReturnBlock(*block->Get<rt::Behaviour>());

    EXPECT_EQ(block->parent(), &blocks.gameObject());
    EXPECT_EQ(effect->parent(), &effects.gameObject());
    // The returned block is handed out again instead of a new one being made.
    EXPECT_EQ(pools.GetBlock("Thing"), block);
}

TEST_F(VxPoolManagerTest, AMissingPoolIsAnErrorLine) {
    EXPECT_EQ(Spawn<VxPoolManager>().GetBlock("Thing"), nullptr);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(VxPoolManagerTest, AnOlderManagerLeavingDoesNotUnregisterTheNewer) {
    // Asking for the instance does not create a manager; one has to be spawned.
    EXPECT_EQ(VxPoolManager::Instance(), nullptr);
    auto& older = Spawn<VxPoolManager>();
    auto& newer = Spawn<VxPoolManager>();
    older.gameObject().DestroyNow();
    EXPECT_EQ(VxPoolManager::Instance(), &newer);
}

}  // namespace
}  // namespace lark::test
