#include "engine/world/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/PropReader.h"

namespace eng {
namespace {

using Pose = AnimationClip::Pose;

const nlohmann::json& Array(const nlohmann::json& j, const char* key, const std::string& where) {
    static const nlohmann::json kEmpty = nlohmann::json::array();
    auto it = j.find(key);
    if (it == j.end()) return kEmpty;
    if (!it->is_array()) throw std::runtime_error(where + "\"" + key + "\" must be an array");
    return *it;
}

void CheckTime(float time, float previous, float length, const std::string& where) {
    if (time < previous || time > length)
        throw std::runtime_error(where + "key times must rise and lie within the clip's length");
}

AnimationClip::SpriteTrack ParseSpriteTrack(const nlohmann::json& j, float length, const std::string& where) {
    PropReader p(j, where);
    AnimationClip::SpriteTrack track{p.String("path", ""), {}};
    std::string at = where + "sprite track '" + track.path + "': ";
    for (auto& k : Array(j, "keys", at)) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_string())
            throw std::runtime_error(at + "a key must be [time, \"sprite file\"]");
        float time = k[0].get<float>();
        CheckTime(time, track.keys.empty() ? 0 : track.keys.back().time, length, at);
        track.keys.push_back({time, k[1].get<std::string>()});
    }
    if (track.keys.empty()) throw std::runtime_error(at + "needs at least one key");
    return track;
}

AnimationClip::TransformTrack ParseTransformTrack(const nlohmann::json& j, float length, const std::string& where) {
    PropReader p(j, where);
    AnimationClip::TransformTrack track{p.String("path", ""), 0, {}};
    std::string at = where + "transform track '" + track.path + "': ";
    Pose held;
    for (auto& k : Array(j, "keys", at)) {
        std::string keyAt = at + "key " + std::to_string(track.keys.size()) + ": ";
        PropReader key(k, keyAt);
        if (!key.Find("time")) key.Fail("time", "given");
        float time = key.Float("time", 0);
        CheckTime(time, track.keys.empty() ? 0 : track.keys.back().time, length, keyAt);
        held = {key.Vector3("position", held.position), key.Float("rotation", held.rotation),
                key.Vector3("scale", held.scale), key.Float("alpha", held.alpha)};
        if (track.keys.empty())
            track.channels = (key.Find("position") ? AnimationClip::kPosition : 0) |
                             (key.Find("rotation") ? AnimationClip::kRotation : 0) |
                             (key.Find("scale") ? AnimationClip::kScale : 0) |
                             (key.Find("alpha") ? AnimationClip::kAlpha : 0);
        track.keys.push_back({time, held});
    }
    if (track.keys.empty()) throw std::runtime_error(at + "needs at least one key");
    return track;
}

// The index of the first key later than t, as a binary search finds it. The cursor's key and the
// one after it are tried first: between frames a playing clip stays between the same keys or moves
// on by one.
template <class Key>
size_t KeyAfter(const std::vector<Key>& keys, float t, size_t& cursor) {
    auto isNext = [&](size_t n) {
        return n <= keys.size() && (n == 0 || keys[n - 1].time <= t) && (n == keys.size() || t < keys[n].time);
    };
    if (isNext(cursor)) return cursor;
    if (isNext(cursor + 1)) return ++cursor;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    cursor = static_cast<size_t>(next - keys.begin());
    return cursor;
}

}  // namespace

Pose Pose::Lerp(const Pose& a, const Pose& b, float w) {
    return {eng::Lerp(a.position, b.position, w), eng::Lerp(a.rotation, b.rotation, w),
            eng::Lerp(a.scale, b.scale, w), eng::Lerp(a.alpha, b.alpha, w)};
}

Pose AnimationClip::TransformTrack::Sample(float t, size_t& cursor) const {
    size_t next = KeyAfter(keys, t, cursor);
    if (next == 0) return keys.front().pose;
    if (next == keys.size()) return keys.back().pose;
    const TransformKey& prev = keys[next - 1];
    float span = keys[next].time - prev.time;
    return Pose::Lerp(prev.pose, keys[next].pose, span > 0 ? (t - prev.time) / span : 1);
}

const std::string& AnimationClip::SpriteTrack::Sample(float t, size_t& cursor) const {
    size_t next = KeyAfter(keys, t, cursor);
    return next == 0 ? keys.front().sprite : keys[next - 1].sprite;
}

AnimationClip AnimationClip::Parse(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
        throw std::runtime_error("an animation clip needs a \"name\"");
    AnimationClip clip;
    clip.name = j["name"].get<std::string>();
    std::string where = "clip '" + clip.name + "': ";
    PropReader p(j, where);
    clip.length = p.Float("length", clip.length);
    if (clip.length <= 0) p.Fail("length", "greater than 0");
    clip.loop = p.Bool("loop", clip.loop);
    for (auto& t : Array(j, "sprites", where)) clip.spriteTracks.push_back(ParseSpriteTrack(t, clip.length, where));
    for (auto& t : Array(j, "transforms", where))
        clip.transformTracks.push_back(ParseTransformTrack(t, clip.length, where));
    return clip;
}

float AnimationClip::LocalTime(float time) const {
    if (!loop) return std::clamp(time, 0.0f, length);
    float t = std::fmod(time, length);
    return t < 0 ? t + length : t;
}

}  // namespace eng
