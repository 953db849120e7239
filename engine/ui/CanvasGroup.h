#pragma once

#include "engine/core/Component.h"

namespace eng {

// Fades and locks a whole subtree: its alpha multiplies every graphic below it (nested groups
// multiply), interactable=false disables the buttons and sliders below, blocksRaycasts=false makes
// the subtree invisible to touches. Pages fade in and out with it.
//
// Template properties: {"type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true}.
class CanvasGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    void SetAlpha(float a);

    void Load(const nlohmann::json& props) override;

private:
    float alpha_ = 1;
};

}  // namespace eng
