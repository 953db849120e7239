/*
 * Keeps an object's components together with cached answers about them: lookups by type, and the
 * count of touch takers in its subtree. Both are filled when asked for; adding a component empties
 * the lookups, while a count stands as long as the transform's pathsVersion does. Changes of
 * active state and new components are passed on to the world.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_.parent();
    // A root counts as having an active parent, so its own flag decides alone.
    world_.RefreshActive(*this, !parent || parent->gameObject().activeInHierarchy());
}

bool GameObject::persistent() const { return world_.SceneOf(*this) == World::kPersistentScene; }

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    // A kept miss for this type would hide the new component.
    ForgetLookups();
    world_.OnComponentAdded(c);
    return c;
}

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    ++world_.nameVersion_;
    if (Transform* parent = transform_.parent()) parent->PathsChanged();
}

size_t GameObject::NextTypeIndex() {
    static size_t next = 0;
    return next++;
}

GameObject::TypeMatch GameObject::Match(size_t type, Caster cast) const {
    // Index 0 instead of kUnknown marks the type as looked for, so a miss is kept as well.
    TypeMatch match{nullptr, 0, 0};
    for (size_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->destroyed_) continue;
        void* t = cast(components_[i].get());
        if (!t) continue;
        if (!match.first) match = {t, i, i};
        // Matches at 1 and 3 give index 1 and last 3; ForEachComponent tests those in between
        // again.
        match.last = i;
    }
    if (lookups_.size() <= type) lookups_.resize(type + 1);
    lookups_[type] = match;
    return match;
}

void GameObject::ForgetLookups() const {
    lookups_.clear();
    if (watched_) ++world_.lineageVersion_;
}

size_t GameObject::SumTouchTakers() const {
    size_t below = touchTakers_;
    // A child whose sum still stands answers at once, so only stale branches are walked.
    for (const auto& child : transform_.children_) below += child->touchTakersBelow();
    takersBelow_ = static_cast<uint32_t>(below);
    takersPaths_ = transform_.pathsVersion();
    return below;
}

// The sums above that still stand take the change; the first that does not is summed again when
// asked, and so is every one above it, as a change below it moved their pathsVersions too.
void GameObject::CountTouchTaker(bool on) {
    touchTakers_ = on ? touchTakers_ + 1 : touchTakers_ - 1;
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (go.takersPaths_ != t->pathsVersion()) break;
        go.takersBelow_ = on ? go.takersBelow_ + 1 : go.takersBelow_ - 1;
    }
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace eng
