#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

// A named node of the scene with one transform and any number of components. Objects are created
// and destroyed through the World; a destroyed object is removed at the end of the frame.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Destruction has been requested (the object still exists until the end of the frame).
    bool destroyed() const { return destroyed_; }
    // Survives scene loads (only meaningful for root objects).
    bool persistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Lookup<T>().first);
    }
    // The first live component of type T, added when there is none (pooled objects reuse theirs).
    template <class T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
        return out;
    }
    // Calls f with each live component of type T, in order, without collecting them first.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        const TypeMatch match = Lookup<T>();
        if (!match.first) return;
        f(*static_cast<T*>(match.first));
        for (size_t i = match.index + 1; i <= match.last && i < components_.size(); ++i)
            if (auto* t = dynamic_cast<T*>(components_[i].get()); t && !components_[i]->destroyed_) f(*t);
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (size_t i = 0; i < transform_.childCount(); ++i)
            if (auto* t = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (size_t i = 0; i < transform_.childCount(); ++i)
            transform_.GetChild(i)->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // From now on, a change of this object's parent or components moves the world's lineageVersion:
    // for readers that keep what they found on an object and above it, which few changes touch.
    void Watch() const { watched_ = true; }

    // Descendant object by relative path "a/b/c".
    GameObject* Find(std::string_view path) const;

    // Graphics that take touches (raycastTarget, from their OnEnable to their OnDisable): on this
    // object, and on it and every object below it, so that a hit test passes over subtrees with none.
    bool takesTouchesHere() const { return touchTakers_ > 0; }
    size_t touchTakersBelow() const { return takersPaths_ == transform_.pathsVersion() ? takersBelow_ : SumTouchTakers(); }
    // A graphic of this object started (or stopped) taking touches.
    void CountTouchTaker(bool on);

private:
    friend class World;
    friend class Transform;

    // A small number per component type, drawn on its first lookup, so that an object's answers
    // sit in a plain array indexed by type.
    static size_t NextTypeIndex();
    template <class T>
    static size_t TypeIndex() {
        static const size_t index = NextTypeIndex();
        return index;
    }
    static constexpr size_t kUnknown = static_cast<size_t>(-1);
    // The live components of a type: the first as that type, its index in components_ and the index
    // of the last one (a later component in between may be of another type).
    struct TypeMatch {
        void* first = nullptr;
        size_t index = kUnknown;  // kUnknown: not looked for since the components last changed
        size_t last = 0;
    };
    using Caster = void* (*)(Component*);
    // The casts run once per type until the components change; the answer (none included) is kept.
    template <class T>
    TypeMatch Lookup() const {
        const size_t type = TypeIndex<T>();
        if (type < lookups_.size() && lookups_[type].index != kUnknown) return lookups_[type];
        return Match(type, [](Component* c) -> void* { return dynamic_cast<T*>(c); });
    }
    TypeMatch Match(size_t type, Caster cast) const;
    size_t SumTouchTakers() const;
    void ForgetLookups() const;

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    mutable bool watched_ = false;
    int scene_ = 0;  // roots only: the scene that owns the object, World::kPersistentScene survives loads
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<TypeMatch> lookups_;  // by TypeIndex
    uint32_t touchTakers_ = 0;
    // The count below as last summed, good while the transform's pathsVersion stands at takersPaths_:
    // until then, a change of a count below reaches it on the way up.
    mutable uint32_t takersBelow_ = 0;
    mutable uint64_t takersPaths_ = 0;
    // Its entry in the shared template (loaded template or scene file) it was built from, which keeps
    // the whole template alive; empty for any other object.
    std::shared_ptr<const nlohmann::json> source_;
};

}  // namespace eng
