#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"

namespace eng {

class ComponentRegistry;

// Owns every scene object, runs the component lifecycle and carries out deferred destruction.
// Root objects belong to a scene; persistent roots survive scene loads.
class World {
public:
    static constexpr int kPersistentScene = 0;

    explicit World(const ComponentRegistry& registry);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const ComponentRegistry& registry() const { return registry_; }

    // A new active object, at the root of the active scene or under parent (local values identity).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Destruction happens at the end of the frame; until then the object is still there and
    // reports destroyed(). Children go with their parent.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Keeps a root object (and its subtree) across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // Deep copy of an object template: {"name", "tag", "active", "transform": {...},
    // "components": [{"type": "...", ...properties}], "children": [...]}. The whole tree is built and
    // every component loaded before any of them wakes. Throws std::runtime_error naming the fault
    // when the template is malformed; nothing is left behind then.
    GameObject* Instantiate(const nlohmann::json& objectTemplate, Transform* parent = nullptr);
    // The same for a shared template (loaded templates and scene files): every object built keeps a
    // share of its own entry, so that it can be copied later.
    GameObject* Instantiate(std::shared_ptr<const nlohmann::json> objectTemplate, Transform* parent = nullptr);
    // A copy of an object built from a shared template, as its entry there describes it: what
    // changed at run time (position, active state, properties) is not copied. nullptr for any other
    // object, which has nothing to copy from.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

    // Scenes: roots created while a scene is active belong to it.
    int activeScene() const { return activeScene_; }
    int BeginScene();  // a new, empty active scene; returns its id
    // Destroys every root of the scene at once (OnDisable/OnDestroy run now, not at frame end).
    void UnloadScene(int scene);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // A root by name, or a path "root/child/..." from the roots; the first match.
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;

    // Frame phases, called by the Engine in this order.
    void StartPending();
    void UpdateComponents();
    void LateUpdateComponents();
    void FlushDestroyed();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // Destroys everything now (engine shutdown).
    void Clear();

    size_t objectCount() const { return objectCount_; }

    // Stamps for data derived from the tree, which readers keep until their stamp moves on.
    // treeVersion: an object came, went, moved in the tree or among its siblings, or turned active or
    // inactive; a component came, went or was enabled or disabled.
    uint64_t treeVersion() const { return treeVersion_; }
    // layoutVersion: the tree changed, a UI rectangle was handed out for writing, a UI element was
    // scaled or turned, or a frame ended (which covers plain fields such as raycastTarget).
    uint64_t layoutVersion() const { return layoutVersion_; }
    // lineageVersion: an object that someone watches (GameObject::Watch) changed parent or components.
    uint64_t lineageVersion() const { return lineageVersion_; }
    // nameVersion: an object was renamed.
    uint64_t nameVersion() const { return nameVersion_; }
    // Data of type T that a reader keeps with this world (made on first use, dropped with the world).
    template <class T>
    T& Derived() const {
        static constexpr char key = 0;
        for (const auto& [k, data] : derived_)
            if (k == &key) return *static_cast<T*>(data.get());
        auto data = std::make_shared<T>();
        derived_.emplace_back(&key, data);
        return *data;
    }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void OnComponentAdded(Component* c);
    void Activate(GameObject& go);    // the object just became active in the hierarchy
    void Deactivate(GameObject& go);  // the object just became inactive in the hierarchy
    void Wake(Component& c);
    void Disable(Component& c);
    void UpdatesChanged(const Component& c);
    void RefreshActive(GameObject& go, bool parentActive);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    std::unique_ptr<GameObject> Detach(GameObject& go);
    void AttachRoot(std::unique_ptr<GameObject> go, int scene);
    // What a template entry says, read and checked once (World.cpp).
    struct Blueprint;
    static void Digest(const nlohmann::json& t, std::string where, Blueprint& out);
    // The blueprint of a shared template entry, read once and kept while the template lives.
    std::shared_ptr<const Blueprint> PlanOf(const std::shared_ptr<const nlohmann::json>& source);
    // source: the shared template the plan was read from, or nullptr when there is none to keep.
    GameObject* Build(const std::shared_ptr<const nlohmann::json>& source, const Blueprint& plan, Transform* parent);
    GameObject* Construct(const std::shared_ptr<const nlohmann::json>& source, const nlohmann::json& t, Transform* parent);
    struct Planned {
        std::weak_ptr<const nlohmann::json> owner;
        std::shared_ptr<const Blueprint> plan;
    };
    std::unordered_map<const nlohmann::json*, Planned> plans_;  // by template entry
    size_t plansKept_ = 0;  // entries after the last sweep of templates that are gone
    void WakeTree(GameObject& go);
    // Calls fn on every component whose bit is set both in runBits_ and in takesPart, in creation
    // order; flag is the component's own record of taking part, which fn may clear.
    template <class Fn>
    void RunPhase(std::vector<uint64_t>& takesPart, bool Component::*flag, Fn&& fn, const char* name);
    const ComponentRegistry& registry_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // every live component in creation order (nulls compacted)
    // By slot, a bit each: whether the component runs in the frame phases (started, enabled, not on its
    // way out), and whether it has an Update or a LateUpdate of its own as far as the world knows. A
    // phase walks these words, so the many components that sit idle cost it nothing.
    std::vector<uint64_t> runBits_, updateBits_, lateUpdateBits_;
    void Refresh(const Component& c);
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<GameObject>> pendingObjects_;
    std::vector<Handle<Component>> pendingComponents_;
    int activeScene_ = 1;
    int nextScene_ = 2;
    int building_ = 0;  // > 0 while a template is built: lifecycle hooks wait for the whole tree
    size_t objectCount_ = 0;
    uint64_t treeVersion_ = 0;
    uint64_t layoutVersion_ = 0;
    uint64_t lineageVersion_ = 0;
    uint64_t nameVersion_ = 0;
    void TreeChanged() {
        ++treeVersion_;
        ++layoutVersion_;
    }
    void LayoutChanged() { ++layoutVersion_; }
    mutable std::vector<std::pair<const void*, std::shared_ptr<void>>> derived_;
    // Slots of components that went; the list closes up once they are a quarter of it, so that a
    // frame that destroys a few effects does not renumber a thousand components.
    size_t vacant_ = 0;
    void Unslot(Component& c);
    int SceneOf(const GameObject& go) const;
};

}  // namespace eng
