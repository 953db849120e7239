#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

// The rectangle of a UI element, relative to its parent's rectangle (reference pixels).
struct RectData {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

// Position, rotation and scale of one scene object relative to its parent. Every object has exactly
// one, owned by the object itself; children are owned through their transforms.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Hierarchy
    Transform* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const;
    // Reparents (nullptr makes the object a root of its scene). With worldPositionStays the object
    // keeps where it is in the world; without it, its local values are kept as they are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Descendant by relative path "a/b/c"; nullptr when any step is missing.
    Transform* Find(std::string_view path) const;
    // Moves on whenever Find from here could answer differently: an object came, went or moved
    // among the children of this object or of any below it, or one of those children was renamed.
    uint64_t pathsVersion() const { return pathsVersion_; }
    bool IsChildOf(const Transform& ancestor) const;
    size_t GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Local values
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees);
    // The angle about z alone, the others kept: SetLocalEulerAngles with x and y as they are.
    void SetLocalEulerZ(float degrees);
    Quat localRotation() const { return rotationQuat(); }
    void SetLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    // Moves on with every change of the local position, rotation or scale: whoever keeps what it
    // read tells from it that nobody has written since.
    uint64_t localVersion() const { return localVersion_; }

    // World values
    // A root's world position is its local one: asked without building the world matrix, which
    // every move of a root (a missile, a flying coin) makes stale again.
    Vec3 position() const { return parent_ ? localToWorldMatrix().Translation() : localPosition_; }
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    Vec3 lossyScale() const;
    const Mat4& localToWorldMatrix() const;
    const Mat4& worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const { return localToWorldMatrix().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocalMatrix().TransformPoint(world); }

    // UI rectangle; only UI elements have one.
    bool isRect() const { return rect_.has_value(); }
    RectData* rect();
    const RectData* rect() const { return rect_ ? &*rect_ : nullptr; }
    RectData& EnsureRect();

private:
    friend class GameObject;
    friend class World;
    friend struct PlanePose;
    void MarkDirty();
    void PathsChanged();  // this object's children changed: so did the paths from every ancestor
    void Moved();  // scale or turn changed: a UI element's place with it
    void MoveAmongSiblings(bool toEnd);
    const Quat& rotationQuat() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    uint64_t pathsVersion_ = 0;
    uint64_t localVersion_ = 0;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    mutable Quat localRotation_{};
    Vec3 localScale_ = Vec3::One();
    std::optional<RectData> rect_;
    bool rotationFromEuler_ = false;  // localRotation_ follows localEuler_ as it stands
    // Set by euler writes: the quaternion is made when something reads it. Animated limbs turn every
    // frame while most of them are only ever drawn from their angles.
    mutable bool rotationStale_ = false;
    mutable Mat4 world_{};
    mutable bool dirty_ = true;
    // The inverse of world_, made when asked and dropped whenever world_ is made again: a camera
    // under a rig places itself through it every frame.
    mutable Mat4 inverse_{};
    mutable bool inverseKnown_ = false;
    // PlanePose::Of's answer, dropped with the matrix: emitters and the camera ask every frame, up
    // chains that seldom move.
    struct Plane {
        Vec2 position, axisX, axisY;
        float z = 0;
    };
    mutable Plane plane_{};
    mutable bool planeKnown_ = false;
};

}  // namespace eng
