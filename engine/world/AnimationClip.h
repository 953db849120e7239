#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace eng {

// One named clip of an Animator: sprite-frame tracks and keyframed transform tracks on children
// (paths relative to the animator's object, "" for the object itself).
//
// JSON: {"name": "Hurt", "length": 1.0, "loop": false,
//        "sprites": [{"path": "Body", "keys": [[0, "sprites/wall_0.svg"], [0.5, "sprites/wall_1.svg"]]}],
//        "transforms": [{"path": "Arm", "keys": [{"time": 0, "position": [0, 0, 0], "rotation": 0,
//                                                 "scale": [1, 1, 1], "alpha": 1}, ...]}]}
// A transform track animates the properties its first key names; a later key that leaves one out
// holds the previous key's value. Key times rise and lie within the length.
class AnimationClip {
public:
    enum Channel : uint8_t { kPosition = 1, kRotation = 2, kScale = 4, kAlpha = 8 };

    struct Pose {
        Vec3 position{};
        float rotation = 0;  // degrees about z
        Vec3 scale = Vec3::One();
        float alpha = 1;

        static Pose Lerp(const Pose& a, const Pose& b, float w);
    };
    struct TransformKey {
        float time = 0;
        Pose pose;
    };
    struct TransformTrack {
        std::string path;
        uint8_t channels = 0;
        std::vector<TransformKey> keys;
        // cursor remembers which keys the last sample fell between, so a clip played forward
        // finds them without a search; any value is safe.
        Pose Sample(float t, size_t& cursor) const;
    };
    struct SpriteKey {
        float time = 0;
        std::string sprite;
    };
    struct SpriteTrack {
        std::string path;
        std::vector<SpriteKey> keys;
        const std::string& Sample(float t, size_t& cursor) const;  // cursor as for TransformTrack
    };

    // Throws std::runtime_error naming the clip, the track and the key at fault.
    static AnimationClip Parse(const nlohmann::json& j);

    // Clip time of a playing time: wrapped when looping, clamped otherwise.
    float LocalTime(float time) const;

    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<SpriteTrack> spriteTracks;
    std::vector<TransformTrack> transformTracks;
};

}  // namespace eng
