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
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    void Load(const nlohmann::json& props) override;
    // The buttons below rest while nothing changes; a group that comes, goes or turns wakes them.
    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
};

}  // namespace eng
