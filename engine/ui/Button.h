#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/RestingWidget.h"

namespace eng {

class CanvasGroup;
class Input;
struct Touch;
struct UiContext;

// A click is a finger that goes down on the button and comes up on it again, the button being the
// topmost element under the finger both times (a touch on a child graphic counts for the nearest
// button above it). On a button inside a scroll list, a finger that travels further than the
// list's drag threshold is scrolling it: the press ends there and clicks nothing. Only an interactable button, active and not locked by a CanvasGroup, reacts.
// The target graphic is tinted normal, pressed (while the finger is down) or disabled (greyed).
// Holding no finger and with its tint shown, a button rests out of the frame's updates until a
// finger comes down, its state or look is changed, or the groups above it may have changed.
//
// Template properties: {"type": "Button", "interactable": true, "targetGraphic": "Icon"
// (a child path; empty: the button's own graphic), "normalColor": "#FFFFFF",
// "pressedColor": "#C8C8C8", "disabledColor": "#C8C8C8"}.
class Button final : public RestingWidget {
public:
    explicit Button(const UiContext* context = nullptr) : context_(context) {}

    int AddListener(std::function<void()> fn) { return onClick_.Add(std::move(fn)); }
    void RemoveListener(int id) { onClick_.Remove(id); }
    void RemoveAllListeners() { onClick_.Clear(); }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and no CanvasGroup above it says otherwise.
    bool IsInteractable() const;
    bool pressed() const { return finger_ >= 0; }
    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* graphic);
    void SetColors(Color normal, Color pressed, Color disabled);

    void Load(const nlohmann::json& props) override;
    // Reads an entry's properties on its first build only.
    void LoadKept(const std::shared_ptr<const nlohmann::json>& props, std::any& kept) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class Look : uint8_t { None, Normal, Pressed, Disabled };
    struct Loaded {
        bool interactable = true;
        std::string targetPath;
        Color normal, pressed, disabled;
    };
    Loaded Read(const nlohmann::json& props) const;
    void Apply(const Loaded& loaded);

    bool OwnsHit(const Touch& touch) const;
    bool Track(const Touch& touch, bool usable);
    // Tints the target for the state, unless it already shows that state's tint from this button.
    void ApplyTint(bool usable);

    // The CanvasGroups on the button and above it, looked for again when one of those objects
    // changed parent or components.
    mutable std::vector<const CanvasGroup*> groups_;
    mutable uint64_t groupsVersion_ = 0;
    mutable bool groupsKnown_ = false;
    const UiContext* context_;
    bool interactable_ = true;
    std::string targetPath_;
    Handle<Graphic> target_;
    ListenerList<> onClick_;
    int finger_ = -1;  // the finger that went down on the button, while it is down
    Vec2 downAt_;      // where it went down
    bool inList_ = false;  // the button scrolls with a list
    Color normalColor_ = Color::White();
    Color pressedColor_{200, 200, 200, 255};
    Color disabledColor_{200, 200, 200, 255};
    // The state whose tint the target shows: a still button with no finger on the screen leaves it be.
    Look shown_ = Look::None;
};

}  // namespace eng
