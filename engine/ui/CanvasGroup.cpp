#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/ui/UiProps.h"

namespace eng {

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

void CanvasGroup::Load(const nlohmann::json& props) {
    alpha_ = props::FloatIn(props, "alpha", alpha_, 0, 1);
    interactable = props::Bool(props, "interactable", interactable);
    blocksRaycasts = props::Bool(props, "blocksRaycasts", blocksRaycasts);
}

}  // namespace eng
