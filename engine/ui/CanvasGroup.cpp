/*
 * Holds a subtree's fade and lock values, and wakes the world's resting widgets whenever the lock
 * over them may have changed.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/PropReader.h"
#include "engine/ui/RestingWidget.h"

namespace eng {

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

void CanvasGroup::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // A group that is off wakes nobody here; when it is enabled again, OnEnable wakes them with
    // the new value already set.
    if (isActiveAndEnabled()) RestingWidget::WakeResting(gameObject().world());
}

void CanvasGroup::OnEnable() { RestingWidget::WakeResting(gameObject().world()); }

void CanvasGroup::OnDisable() { RestingWidget::WakeResting(gameObject().world()); }

void CanvasGroup::Load(const nlohmann::json& props) {
    PropReader p(props);
    alpha_ = p.FloatIn("alpha", alpha_, 0, 1);
    interactable_ = p.Bool("interactable", interactable_);
    blocksRaycasts = p.Bool("blocksRaycasts", blocksRaycasts);
}

}  // namespace eng
