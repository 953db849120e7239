#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/Object.h"
#include "game/core/ComponentBase.h"

namespace eng {
class GameObject;
}

namespace FrameWork {

// The pool of one asset key: copies of the key's template, made in advance once the template has
// loaded, waiting inactive under this component's object. Every copy is named by the key, which is
// how the pool manager finds the pool an object goes back to.
class SceneObjectPool : public ComponentBase {
public:
    static constexpr const char* kTypeName = "SceneObjectPool";
    // The pool's object is named this followed by its key.
    static constexpr const char* kNamePrefix = "Pool_";

    // Requests the template and makes capacity copies when it arrives; each call adds as many more.
    // An empty key does nothing.
    void Init(const std::string& templateName, int capacity);
    // The oldest idle copy, else a new copy (inactive, under the pool, like the others) once the
    // template is there, else nullptr. The caller places and activates it.
    eng::GameObject* Spawn();
    // Takes a copy back: under the pool at local origin, inactive, queued last. A copy that is already
    // waiting is refused with a warning, so no copy is ever handed to two users.
    void Despawn(eng::GameObject* obj);
    // Destroys the idle copies.
    void ClearPool();
    // Destroys the idle copies and every copy still handed out.
    void ClearPoolAllItem();
    // Destroys the pool's own object with what waits in it.
    void Dispose();

    const std::string& poolItemName() const { return _poolItemName; }

private:
    void OnTemplateLoaded(const eng::ObjectTemplate& loaded, int capacity);
    eng::GameObject* MakeCopy();

    std::string _poolItemName;
    std::optional<eng::ObjectTemplate> _template;
    std::deque<eng::Handle<eng::GameObject>> _cached;
    // Handed out and not yet back, each once.
    std::vector<eng::Handle<eng::GameObject>> _spawned;
};

}  // namespace FrameWork
