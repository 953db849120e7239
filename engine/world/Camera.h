#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/world/ImpulseShake.h"
#include "engine/world/TimedComponent.h"

namespace eng {

class World;

// The orthographic side view of the battle. It looks along z at its transform's position; a follow
// target pulls that position along (smoothly on x, optionally on y) after every Update, and shakes
// add a passing offset on top without moving the transform.
//
// Screen points are reference pixels of the 1080x1920 screen, origin bottom-left (as input gives).
//
// Template properties (all optional): {"type": "Camera", "orthographicSize": 5,
// "backgroundColor": "#7EC8F2" or null, "followOffset": [x, y, z], "followDamping": 0.3,
// "followY": false}.
class Camera : public TimedComponent {
public:
    static constexpr float kScreenWidth = 1080;
    static constexpr float kScreenHeight = 1920;

    float orthographicSize = 5;  // half the visible height, world units
    std::optional<Color> backgroundColor;
    Vec3 followOffset{};
    float followDamping = 0;  // seconds for the gap to shrink to 1/e; 0 snaps
    bool followY = false;

    // The first active camera tagged "MainCamera", else the first active camera; nullptr if none.
    static Camera* main(World& world);

    Camera() { All().push_back(this); }
    ~Camera() override { std::erase(All(), this); }
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    void SetFollow(Handle<GameObject> target) { follow_ = std::move(target); }
    // A decaying shake of up to amplitude world units, oscillating about frequency times a second.
    void Shake(float amplitude, float duration, float frequency = 25);

    Vec2 shakeOffset() const;
    // Where the view is centred this frame: the transform plus the shake.
    Vec3 viewPosition() const;
    float pixelsPerUnit() const { return kScreenHeight * 0.5f / orthographicSize; }

    Vec2 WorldToScreenPoint(Vec3 world) const;
    // The point on the battle plane (z = 0) under the screen point.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;

    void Load(const nlohmann::json& props) override;
    void LateUpdate() override;

protected:
    const char* typeName() const override { return "Camera"; }

private:
    // Every camera there is, oldest first: main() is asked for every frame by every bar and number,
    // and walking this beats walking the scene.
    static std::vector<Camera*>& All();
    void Follow(float dt);
    float FollowRate(float dt);  // the share of the gap closed in a frame of dt seconds


    Handle<GameObject> follow_;
    std::vector<ImpulseShake> shakes_;
    uint32_t shakeCount_ = 0;
    // FollowRate's last answer and what it was worked out from: frames are alike, exp is not cheap.
    float rateDt_ = std::numeric_limits<float>::quiet_NaN(), rateDamping_ = 0, rate_ = 1;
};

}  // namespace eng
