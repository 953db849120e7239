#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ListenerList.h"

namespace eng {

struct Touch;
struct UiContext;

// A left-to-right value bar. The fill child's right anchor follows the value (its left anchor is 0)
// and the handle child's anchors sit at it. A finger that goes down on the slider (the topmost
// element being it or one of its children) drags the value across the fill's parent rectangle
// (the slider's own when there is no fill).
//
// Template properties: {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5,
// "wholeNumbers": false, "interactable": true, "fillRect": "Fill Area/Fill", "handleRect": "Handle"}.
class Slider : public Component {
public:
    bool interactable = true;
    bool wholeNumbers = false;

    explicit Slider(const UiContext* context = nullptr) : context_(context) {}

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float normalizedValue() const;
    // Clamped (and rounded with wholeNumbers); listeners hear a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetRange(float min, float max);

    int AddListener(std::function<void(float)> fn) { return onValueChanged_.Add(std::move(fn)); }
    void RemoveAllListeners() { onValueChanged_.Clear(); }

    void SetFillRect(GameObject* fill) { fill_ = fill; }
    void SetHandleRect(GameObject* handle) { handle_ = handle; }

    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override { finger_ = -1; }

private:
    float Constrain(float v) const;
    void Track(const Touch& touch);
    void DragTo(Vec2 position);
    void UpdateVisuals();
    GameObject* Child(const std::string& path, const char* property) const;

    const UiContext* context_;
    float min_ = 0, max_ = 1, value_ = 0;
    std::string fillPath_, handlePath_;
    Handle<GameObject> fill_, handle_;
    ListenerList<float> onValueChanged_;
    int finger_ = -1;
};

}  // namespace eng
