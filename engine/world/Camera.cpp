/*
 * Keeps the camera's transform trailing its follow target and maps between world units and
 * reference pixels. LateUpdate moves the transform first and then ages the shakes; the conversions
 * read both through viewPosition, so a shake shifts what is seen without ever feeding back into
 * the follow.
 */
#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/world/PlanePose.h"
#include "engine/render/PropReader.h"

namespace eng {

std::vector<Camera*>& Camera::All() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera* Camera::main(World& world) {
    Camera* first = nullptr;
    for (Camera* c : All()) {
        const GameObject& object = c->gameObject();
        // The list spans every world, so cameras of other worlds have to be passed over here.
        if (&object.world() != &world || !c->enabled() || !object.activeInHierarchy()) continue;
        if (object.CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::Shake(float amplitude, float duration, float frequency) {
    if (duration <= 0 || amplitude == 0) return;
    // The running count gives each shake its own seed: two started together move differently, yet
    // a replay repeats both.
    shakes_.emplace_back(amplitude, duration, frequency, ++shakeCount_ * 0x27d4eb2du);
}

Vec2 Camera::shakeOffset() const {
    Vec2 sum{};
    for (auto& s : shakes_) sum = sum + s.Offset();
    return sum;
}

Vec3 Camera::viewPosition() const {
    Vec2 s = shakeOffset();
    return transform().position() + Vec3{s.x, s.y, 0};
}

// With orthographicSize 5 a unit is 960 / 5 = 192 pixels, so a point one unit right of the view
// centre lands at x = 540 + 192 = 732.
Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 view = viewPosition();
    float ppu = pixelsPerUnit();
    return {kScreenWidth * 0.5f + (world.x - view.x) * ppu, kScreenHeight * 0.5f + (world.y - view.y) * ppu};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec3 view = viewPosition();
    float ppu = pixelsPerUnit();
    return {view.x + (screen.x - kScreenWidth * 0.5f) / ppu, view.y + (screen.y - kScreenHeight * 0.5f) / ppu, 0};
}

void Camera::Load(const nlohmann::json& props) {
    PropReader p(props);
    orthographicSize = p.Float("orthographicSize", orthographicSize);
    if (orthographicSize <= 0) p.Fail("orthographicSize", "greater than 0");
    backgroundColor = p.OptionalColour("backgroundColor");
    followOffset = p.Vector3("followOffset", followOffset);
    followDamping = p.Float("followDamping", followDamping);
    followY = p.Bool("followY", followY);
}

void Camera::LateUpdate() {
    float dt = deltaTime();
    Follow(dt);
    for (auto& s : shakes_) s.Advance(dt);
    std::erase_if(shakes_, [](const ImpulseShake& s) { return s.finished(); });
}

void Camera::Follow(float dt) {
    GameObject* target = follow_.get();
    if (!target) return;
    // Only x and y of followOffset count; the camera keeps its own z.
    Vec2 goal = PlanePose::Of(target->transform()).position + Vec2{followOffset.x, followOffset.y};
    Vec3 pos = transform().position();
    const float k = FollowRate(dt);
    pos.x += (goal.x - pos.x) * k;
    if (followY) pos.y += (goal.y - pos.y) * k;
    transform().SetPosition(pos);
}

float Camera::FollowRate(float dt) {
    // rateDt_ starts as NaN, which equals nothing, so the first call always computes. For dt 0.1
    // and damping 0.3 the share is 1 - exp(-1/3), about 0.28.
    if (dt != rateDt_ || followDamping != rateDamping_) {
        // Frame-rate independent exponential approach.
        rate_ = followDamping > 0 ? 1 - std::exp(-dt / followDamping) : 1;
        rateDt_ = dt;
        rateDamping_ = followDamping;
    }
    return rate_;
}

}  // namespace eng
