/*
 * Keeps the copies of one template in two lists: _cached for idle ones, reused oldest first, and
 * _spawned for those handed out. Init requests the template and OnTemplateLoaded stocks _cached.
 * From then on Spawn and Despawn move copies between the lists, with MakeCopy filling in when none
 * is idle.
 */
#include "game/assets/SceneObjectPool.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/assets/ResMgr.h"
#include "game/assets/ResPoolMgr.h"
#include "game/util/SceneExtend.h"

namespace FrameWork {
namespace {

// A handle may still yield an object that is already marked destroyed, so both conditions are
// tested.
bool Present(const eng::GameObject* obj) { return obj && !obj->destroyed(); }

}  // namespace

void SceneObjectPool::Init(const std::string& templateName, int capacity) {
    if (templateName.empty()) return;
    _poolItemName = templateName;
    gameObject().SetName(kNamePrefix + templateName);
    SceneExtend::SetLocalRTS(&gameObject(), &ResPoolMgr::Instance().transform());
    // The template arrives in a later frame, when this pool may be gone; the handle then gives
    // nullptr and the template is dropped.
    eng::Handle<SceneObjectPool> self(this);
    ResMgr::Instance().LoadAssetsAsync<eng::ObjectTemplate>(templateName, [self, capacity](const eng::ObjectTemplate& t) {
        if (SceneObjectPool* pool = self.get()) pool->OnTemplateLoaded(t, capacity);
    });
}

void SceneObjectPool::OnTemplateLoaded(const eng::ObjectTemplate& loaded, int capacity) {
    _template = loaded;
    for (int i = 0; i < capacity; ++i) {
        eng::GameObject* copy = MakeCopy();
        // MakeCopy has emptied _template on failure, so another round would dereference an empty
        // optional.
        if (!copy) return;
        _cached.push_back(copy);
    }
}

// Requires _template to be set; both callers make sure of it.
eng::GameObject* SceneObjectPool::MakeCopy() {
    eng::GameObject* copy = eng::Engine::Get().assets().Instantiate(*_template, &transform());
    if (!copy) {
        // Malformed (the store has said why): dropped, so that later spawns do not fail and log
        // again, and the key behaves as one whose template never arrived.
        _template.reset();
        return nullptr;
    }
    copy->SetName(_poolItemName);
    copy->SetActive(false);
    SceneExtend::SetLocalRTS(copy, &transform());
    return copy;
}

eng::GameObject* SceneObjectPool::Spawn() {
    eng::GameObject* obj = nullptr;
    // Copies destroyed while idle are discarded on the way: with a dead entry before a live one,
    // both are popped and the live one is returned.
    while (!obj && !_cached.empty()) {
        obj = _cached.front().get();
        _cached.pop_front();
        if (!Present(obj)) obj = nullptr;
    }
    if (!obj && _template) obj = MakeCopy();
    if (obj) _spawned.push_back(obj);
    return obj;
}

void SceneObjectPool::Despawn(eng::GameObject* obj) {
    if (!Present(obj)) return;
    if (std::ranges::any_of(_cached, [obj](const eng::Handle<eng::GameObject>& h) { return h.get() == obj; })) {
        eng::log::Warning("Despawn " + obj->name() + " error: already back in its pool");
        return;
    }
    // Also sweeps out empty handles, left by copies that were destroyed instead of handed back, so
    // the list does not keep them.
    std::erase_if(_spawned, [obj](const eng::Handle<eng::GameObject>& h) { return !h || h.get() == obj; });
    SceneExtend::SetLocalRTS(obj, &transform());
    obj->SetActive(false);
    _cached.push_back(obj);
}

// The template is kept, so a later Spawn still makes new copies.
void SceneObjectPool::ClearPool() {
    SceneExtend::RemoveAllChidren(&transform());
    _cached.clear();
}

void SceneObjectPool::ClearPoolAllItem() {
    ClearPool();
    eng::World& world = gameObject().world();
    for (const eng::Handle<eng::GameObject>& handed : _spawned)
        if (eng::GameObject* obj = handed.get()) world.Destroy(obj);
    _spawned.clear();
}

void SceneObjectPool::Dispose() { gameObject().world().Destroy(&gameObject()); }

}  // namespace FrameWork
