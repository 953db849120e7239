/*
 * Passes changes of a component's enabled and update flags on to its object's world.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->world().TreeChanged();
    // A component that has not woken, or whose object is inactive, keeps just the new flag: no
    // Wake or Disable is due yet.
    if (!owner_->activeInHierarchy() || !awoken_) return;
    if (enabled)
        owner_->world().Wake(*this);
    else
        owner_->world().Disable(*this);
}

void Component::TakeUpdates(bool on) {
    if (updates_ == on) return;
    updates_ = on;
    // No owner is set before AddComponent, so a constructor may call this too.
    if (owner_) owner_->world().UpdatesChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::Load(const nlohmann::json& /*props*/) {}

}  // namespace eng
