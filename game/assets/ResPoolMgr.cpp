/*
 * Routes each spawn and despawn to the SceneObjectPool of its key, making that pool on demand. The
 * key travels with the object as its name: Spawn sets it and Despawn reads it to find the way
 * back. An entry in _pools whose handle is empty counts as no pool and is replaced.
 */
#include "game/assets/ResPoolMgr.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/assets/ComponentPool.h"
#include "game/assets/SceneObjectPool.h"

namespace FrameWork {
namespace {

constexpr int kDefaultCapacity = 4;

}  // namespace

void ResPoolMgr::Init() {
    transform().SetLocalPosition({0, -10000, 0});
    _pools.clear();
}

bool ResPoolMgr::HasPool(const std::string& resName) const {
    auto it = _pools.find(resName);
    return it != _pools.end() && it->second;
}

void ResPoolMgr::InitPool(const std::string& resName, int capacity) {
    eng::log::Info("InitPool:" + resName);
    if (auto it = _pools.find(resName); it != _pools.end() && it->second) {
        // Repeating Init requests the template again and adds to the stock: capacity 3, then 2,
        // ends with 5 copies made.
        it->second->Init(resName, capacity);
        eng::log::Warning("InitPool:" + resName + " has Inited");
        return;
    }
    SceneObjectPool* pool = ComponentPool<SceneObjectPool>::Spawn();
    pool->Init(resName, capacity);
    _pools[resName] = pool;
}

SceneObjectPool& ResPoolMgr::fetchPool(const std::string& resName) {
    if (auto it = _pools.find(resName); it != _pools.end() && it->second) return *it->second;
    eng::log::Warning("_pools " + std::to_string(_pools.size()) + " " + resName + " cannot be found");
    SceneObjectPool* pool = ComponentPool<SceneObjectPool>::Spawn();
    pool->Init(resName, kDefaultCapacity);
    _pools[resName] = pool;
    return *pool;
}

eng::GameObject* ResPoolMgr::Spawn(const std::string& resName) {
    // For a key without a pool this first call usually yields nullptr, since the template
    // requested by fetchPool arrives in a later frame.
    eng::GameObject* val = fetchPool(resName).Spawn();
    if (!val) {
        eng::log::Error("Spawn" + resName + " error val == null");
        return nullptr;
    }
    // Users must not rename the object while they hold it, or Despawn would look up, or even
    // create, another pool.
    val->SetName(resName);
    return val;
}

void ResPoolMgr::Despawn(eng::GameObject* obj) {
    if (!obj || obj->destroyed()) return;
    fetchPool(obj->name()).Despawn(obj);
}

void ResPoolMgr::Dispose() {
    for (auto& [key, pool] : _pools)
        if (pool) pool->ClearPoolAllItem();
    _pools.clear();
    SingletonComponent<ResPoolMgr>::Dispose();
}

}  // namespace FrameWork
