/*
 * Holds an object's local pose and place in the tree, and works out world values only when they
 * are asked for. A local write moves localVersion_ on and marks the subtree dirty; the next read
 * of the matrix rebuilds it from the parent's, and the inverse is made from that on demand. The
 * turn is held both as angles and as a quaternion, with flags telling which was written last.
 * Changes to the tree go through World, which moves ownership, and they raise the version counters
 * that cached lookups depend on.
 */
#include "engine/core/Transform.h"

#include <bit>
#include <cstdint>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// Bit for bit: a write of the same value changes nothing, while -0 and 0 (or two NaNs) may differ
// downstream.
bool Same(Vec3 a, Vec3 b) {
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}

}  // namespace

Transform* Transform::GetChild(size_t index) const {
    return index < children_.size() ? &children_[index]->transform_ : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Checked before anything is touched. A loop in the tree would make every walk up through
    // parent_ endless.
    if (parent && (parent == this || parent->IsChildOf(*this)))
        throw std::logic_error("cannot parent '" + owner_.name() + "' under itself or its own child");

    World& world = owner_.world();
    // Pools hand objects about without keeping their place: the world values are only worked out
    // when they are kept.
    Vec3 worldPos{}, worldScale{};
    Quat worldRot{};
    if (worldPositionStays) {
        // These must be read before Detach clears parent_, as they depend on the old ancestors.
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    // The scene is stored on the root, so it is looked up while the object still hangs in its old
    // tree; a new root then stays in that scene.
    int scene = world.SceneOf(owner_);

    auto self = world.Detach(owner_);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
        // Detach has already told the old ancestors; this tells the new ones.
        parent->PathsChanged();
        world.TreeChanged();
    } else {
        world.AttachRoot(std::move(self), scene);
    }

    if (worldPositionStays) {
        if (parent_) {
            // Under an unturned parent at x 10 with scale 2, a world x of 14 becomes a local x of
            // 2.
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = parent_->rotation().Inverse() * worldRot;
            Vec3 ps = parent_->lossyScale();
            // A parent scale of 0 cannot be divided out, so the world value is kept: 6 under 3
            // gives 2, and 6 under 0 stays 6.
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
        localEuler_ = localRotation_.ToEuler();
        // The angles now come from the quaternion, so the next euler write must go through even if
        // its numbers are the same.
        rotationFromEuler_ = rotationStale_ = false;
        ++localVersion_;
    }
    dirty_ = false;  // force the walk down: the whole subtree moved
    MarkDirty();
    world.RefreshActive(owner_, !parent_ || parent_->owner_.activeInHierarchy());
}

// An empty path answers with this object, and empty steps are skipped, so "a//b" equals "a/b". At
// each step the first child of that name is taken with no going back, even if a later namesake
// holds the rest of the path.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const Transform* next = nullptr;
        for (auto& child : cur->children_)
            if (child->name() == step) {
                next = &child->transform_;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

size_t Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_.world().roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return i;
    return 0;
}

void Transform::SetAsLastSibling() { MoveAmongSiblings(true); }

void Transform::SetAsFirstSibling() { MoveAmongSiblings(false); }

void Transform::MoveAmongSiblings(bool toEnd) {
    // The order of roots is left alone.
    if (!parent_) return;
    auto& list = parent_->children_;
    size_t i = GetSiblingIndex();
    auto self = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    list.insert(toEnd ? list.end() : list.begin(), std::move(self));
    // Order matters to Find, which takes the first of several children with the same name.
    parent_->PathsChanged();
    owner_.world().TreeChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
    if (Same(p, localPosition_)) return;
    localPosition_ = p;
    ++localVersion_;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    // Animations set every pose each frame, mostly to the angles already there.
    if (rotationFromEuler_ && Same(degrees, localEuler_)) return;
    localEuler_ = degrees;
    rotationFromEuler_ = rotationStale_ = true;
    ++localVersion_;
    Moved();
}

void Transform::SetLocalEulerZ(float degrees) {
    // After a quaternion write the stored angles are only derived from it, so an equal z is no
    // reason to skip; x and y then stay as derived.
    if (rotationFromEuler_ && std::bit_cast<uint32_t>(degrees) == std::bit_cast<uint32_t>(localEuler_.z)) return;
    localEuler_.z = degrees;
    rotationFromEuler_ = rotationStale_ = true;
    ++localVersion_;
    Moved();
}

// There is no test for an equal value here, so each call moves localVersion_ on.
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q;
    localEuler_ = q.ToEuler();
    rotationFromEuler_ = rotationStale_ = false;
    ++localVersion_;
    Moved();
}

const Quat& Transform::rotationQuat() const {
    if (rotationStale_) {
        localRotation_ = Quat::FromEuler(localEuler_);
        rotationStale_ = false;
    }
    return localRotation_;
}

void Transform::SetLocalScale(Vec3 s) {
    if (Same(s, localScale_)) return;
    localScale_ = s;
    ++localVersion_;
    Moved();
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

// Composed from the quaternions up the whole chain and not cached, so the cost grows with depth.
Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * rotationQuat() : rotationQuat();
}

void Transform::SetRotation(Quat world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

// Multiplies axis by axis and leaves turns out of account, so an uneven scale above a turned child
// is only approximated.
Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = Mat4::TRS(localPosition_, rotationQuat(), localScale_);
        // The parent's matrix is made clean before this one, which keeps the rule MarkDirty relies
        // on: a clean node has clean ancestors.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
        inverseKnown_ = false;
    }
    return world_;
}

const Mat4& Transform::worldToLocalMatrix() const {
    // This comes first because rebuilding the matrix clears inverseKnown_.
    const Mat4& world = localToWorldMatrix();
    if (!inverseKnown_) {
        inverse_ = world.InverseAffine();
        inverseKnown_ = true;
    }
    return inverse_;
}

RectData* Transform::rect() {
    if (!rect_) return nullptr;
    // Even a caller that only reads counts as a layout change; the const overload avoids that.
    owner_.world().LayoutChanged();  // the caller may move the element through it
    return &*rect_;
}

RectData& Transform::EnsureRect() {
    if (!rect_) rect_.emplace();
    owner_.world().LayoutChanged();
    return *rect_;
}

void Transform::Moved() {
    if (rect_) owner_.world().LayoutChanged();
    MarkDirty();
}

void Transform::PathsChanged() {
    // A path from any ancestor may lead through here, so the whole chain up to the root moves on.
    for (Transform* t = this; t; t = t->parent_) ++t->pathsVersion_;
}

void Transform::MarkDirty() {
    // A node only becomes clean after its parent has, so below a dirty node everything is dirty
    // already and the walk can stop there. The same holds for the plane pose on its own.
    if (dirty_ && !planeKnown_) return;
    dirty_ = true;
    planeKnown_ = false;
    for (auto& child : children_) child->transform_.MarkDirty();
}

}  // namespace eng
