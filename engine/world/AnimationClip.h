#pragma once

#include <algorithm>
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
    // Where a time falls among a list of key times: between keys from and to, a fraction u of the way
    // (from == to before the first key or after the last, which then holds).
    struct Spot {
        size_t from = 0, to = 0;
        float u = 0;
    };
    // cursor remembers which keys the last search fell between, so a clip played forward finds
    // them without a search; any value is safe.
    static Spot Locate(const std::vector<float>& times, float t, size_t& cursor);

    struct TransformTrack {
        std::string path;
        uint8_t channels = 0;
        size_t timeline = 0;      // index into the clip's timelines: the key times of poses
        std::vector<Pose> poses;  // one per key
        // steady[k]: every channel it animates gives the same bits all the way from key k to key
        // k + 1 (equal finite values), so a limb between them need not be posed again.
        std::vector<uint8_t> steady;
        // Writes the channels it animates at a spot of its timeline into out; the others are left
        // as they are.
        void PoseAt(Spot spot, Pose& out) const;
        // Whether PoseAt gives the same bits anywhere between the spot's keys.
        bool SteadyAt(Spot spot) const { return spot.from == spot.to || steady[spot.from]; }
    };
    struct SpriteTrack {
        std::string path;
        std::vector<float> times;
        std::vector<std::string> sprites;  // one per key time
        const std::string& Sample(float t, size_t& cursor) const;  // cursor as for Locate
    };

    // Throws std::runtime_error naming the clip, the track and the key at fault.
    static AnimationClip Parse(const nlohmann::json& j);

    // Clip time of a playing time: wrapped when looping, clamped otherwise.
    float LocalTime(float time) const;

    // The index of the first key time later than t, as a binary search finds it; cursor as for Locate.
    static size_t KeyAfter(const std::vector<float>& times, float t, size_t& cursor);

    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<SpriteTrack> spriteTracks;
    std::vector<TransformTrack> transformTracks;
    // The distinct key time lists of the transform tracks: limbs keyed together share one, so a
    // frame finds its keys once for all of them.
    std::vector<std::vector<float>> timelines;
};

// Inline, as Locate and KeyAfter: the animator calls them for every limb and timeline every frame.

// The cursor's key and the one after it are tried first: between frames a playing clip stays
// between the same keys or moves on by one.
inline size_t AnimationClip::KeyAfter(const std::vector<float>& times, float t, size_t& cursor) {
    const float* key = times.data();
    const size_t count = times.size();
    auto isNext = [&](size_t n) { return n <= count && (n == 0 || key[n - 1] <= t) && (n == count || t < key[n]); };
    if (isNext(cursor)) return cursor;
    if (isNext(cursor + 1)) return ++cursor;
    cursor = static_cast<size_t>(std::upper_bound(key, key + count, t) - key);
    return cursor;
}

inline AnimationClip::Spot AnimationClip::Locate(const std::vector<float>& times, float t, size_t& cursor) {
    const size_t next = KeyAfter(times, t, cursor);
    if (next == 0) return {0, 0, 0};
    const float* key = times.data();
    if (next == times.size()) return {next - 1, next - 1, 0};
    const float prev = key[next - 1];
    const float span = key[next] - prev;
    return {next - 1, next, span > 0 ? (t - prev) / span : 1};
}

inline void AnimationClip::TransformTrack::PoseAt(Spot spot, Pose& out) const {
    const bool atKey = spot.from == spot.to;
    const Pose& a = poses[spot.from];
    const Pose& b = poses[spot.to];
    const float u = spot.u;
    // On a key its values as they are: blending a key with itself would turn -0 into 0.
    auto put = [&](auto& to, const auto& from, const auto& till) { to = atKey ? from : eng::Lerp(from, till, u); };
    if (channels & kPosition) put(out.position, a.position, b.position);
    if (channels & kRotation) put(out.rotation, a.rotation, b.rotation);
    if (channels & kScale) put(out.scale, a.scale, b.scale);
    if (channels & kAlpha) put(out.alpha, a.alpha, b.alpha);
}

}  // namespace eng
