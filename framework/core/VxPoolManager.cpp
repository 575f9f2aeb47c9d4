/*
 * Takes blocks and effects from two named pools and gives them back. The public methods only
 * choose the pool's name; the helpers look the pool up anew on each call, so no pool pointer is
 * held between calls.
 */
#include "framework/core/VxPoolManager.h"

#include "data/GameDefine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Pool.h"

namespace lark {
namespace {

rt::Pool* FindPool(std::string_view name) {
    rt::Pool* pool = rt::Pool::Find(name);
    if (!pool) rt::LogError("There is no pool named {0}", name);
    return pool;
}

rt::GameObject* Spawn(std::string_view poolName, std::string_view templateName) {
    rt::Pool* pool = FindPool(poolName);
    return pool ? pool->Spawn(templateName) : nullptr;
}

void Despawn(std::string_view poolName, rt::GameObject& object) {
    // Without the pool the object stays as it is, after the error line.
    if (rt::Pool* pool = FindPool(poolName)) pool->Despawn(object);
}

}  // namespace

rt::GameObject* VxPoolManager::GetBlock(std::string_view templateName) {
    return Spawn(GameDefine::BLOCK_POOL_NAME, templateName);
}

void VxPoolManager::ReturnBlock(const rt::Behaviour& block) {
    Despawn(GameDefine::BLOCK_POOL_NAME, block.gameObject());
}

rt::GameObject* VxPoolManager::GetEffect(std::string_view templateName) {
    return Spawn(GameDefine::EFFECT_POOL_NAME, templateName);
}

void VxPoolManager::ReturnEffect(rt::GameObject& effect) {
    Despawn(GameDefine::EFFECT_POOL_NAME, effect);
}

}  // namespace lark
