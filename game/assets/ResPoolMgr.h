#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/StringHash.h"
#include "game/core/SingletonComponent.h"

namespace eng {
class GameObject;
}

namespace FrameWork {

class SceneObjectPool;

// The keyed pools of scene objects made from asset templates, one SceneObjectPool per key. Combat,
// effects and sound take their transient objects here and hand each one back exactly once. The
// pools hang under this object, far below the play area.
class ResPoolMgr : public SingletonComponent<ResPoolMgr> {
public:
    static constexpr const char* kTypeName = "ResPoolMgr";

    void Init() override;
    // Prepares the pool of a key with capacity copies made in advance; again for a prepared key adds
    // capacity more.
    void InitPool(const std::string& resName, int capacity);
    bool HasPool(const std::string& resName) const;
    // An idle copy (inactive, still under its pool: the caller places and activates it), or nullptr
    // while the key's template has not arrived.
    eng::GameObject* Spawn(const std::string& resName);
    // Hands a copy back to the pool its name gives; nullptr is ignored.
    void Despawn(eng::GameObject* obj);
    // Destroys every pooled copy, idle or handed out, then the manager itself.
    void Dispose() override;

private:
    // The pool of the key, made with capacity 4 (and a warning) when the key has none yet.
    SceneObjectPool& fetchPool(const std::string& resName);

    eng::StringMap<eng::Handle<SceneObjectPool>> _pools;
};

}  // namespace FrameWork
