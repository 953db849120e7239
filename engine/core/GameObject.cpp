#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_.parent();
    world_.RefreshActive(*this, !parent || parent->gameObject().activeInHierarchy());
}

bool GameObject::persistent() const { return world_.SceneOf(*this) == World::kPersistentScene; }

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    ForgetLookups();
    world_.OnComponentAdded(c);
    return c;
}

GameObject::TypeMatch GameObject::Lookup(const void* key, Caster cast) const {
    for (const auto& [k, match] : lookups_)
        if (k == key) return match;
    TypeMatch match;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->destroyed_) continue;
        if (void* t = cast(components_[i].get())) {
            match = {t, i};
            break;
        }
    }
    lookups_.emplace_back(key, match);
    return match;
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace eng
