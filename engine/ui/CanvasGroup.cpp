#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/render/PropReader.h"

namespace eng {

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

void CanvasGroup::Load(const nlohmann::json& props) {
    PropReader p(props);
    alpha_ = p.FloatIn("alpha", alpha_, 0, 1);
    interactable = p.Bool("interactable", interactable);
    blocksRaycasts = p.Bool("blocksRaycasts", blocksRaycasts);
}

}  // namespace eng
