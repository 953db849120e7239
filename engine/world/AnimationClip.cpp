/*
 * Turns a clip's JSON into sprite and transform tracks that can be sampled without further checks,
 * and maps playing time into the clip. Parse reads the length first, since every key time is
 * checked against it, then builds each track through a helper that throws at the first bad key. A
 * transform track's key times are handed back separately, so that Parse can store equal lists once
 * and give the track an index. Playback then uses LocalTime's result to find keys.
 */
#include "engine/world/AnimationClip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/PropReader.h"

namespace eng {
namespace {

using Pose = AnimationClip::Pose;

// A missing key yields a shared empty array, static so that the returned reference outlives the
// call.
const nlohmann::json& Array(const nlohmann::json& j, const char* key, const std::string& where) {
    static const nlohmann::json kEmpty = nlohmann::json::array();
    auto it = j.find(key);
    if (it == j.end()) return kEmpty;
    if (!it->is_array()) throw std::runtime_error(where + "\"" + key + "\" must be an array");
    return *it;
}

// Equal times pass and make a jump: with two keys at 0.5, the search for the first key later than
// t = 0.5 skips both, so the second shows. Callers pass 0 as previous for the first key, which
// rules out negative times.
void CheckTime(float time, float previous, float length, const std::string& where) {
    if (time < previous || time > length)
        throw std::runtime_error(where + "key times must rise and lie within the clip's length");
}

AnimationClip::SpriteTrack ParseSpriteTrack(const nlohmann::json& j, float length, const std::string& where) {
    PropReader p(j, where);
    AnimationClip::SpriteTrack track{p.String("path", ""), {}, {}};
    std::string at = where + "sprite track '" + track.path + "': ";
    for (auto& k : Array(j, "keys", at)) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_string())
            throw std::runtime_error(at + "a key must be [time, \"sprite file\"]");
        float time = k[0].get<float>();
        CheckTime(time, track.times.empty() ? 0 : track.times.back(), length, at);
        track.times.push_back(time);
        track.sprites.push_back(k[1].get<std::string>());
    }
    // Sample takes sprites.front() unchecked, so an empty track must not get through.
    if (track.times.empty()) throw std::runtime_error(at + "needs at least one key");
    return track;
}

// Whether blending a into b gives the same bits at every fraction: a + (b - a) * u is a + 0 then,
// which is a itself (or 0 where a is -0) as long as a is finite.
bool Holds(const Pose& a, const Pose& b, uint8_t channels) {
    auto same = [](float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y) && std::isfinite(x); };
    auto same3 = [&](Vec3 x, Vec3 y) { return same(x.x, y.x) && same(x.y, y.y) && same(x.z, y.z); };
    return (!(channels & AnimationClip::kPosition) || same3(a.position, b.position)) &&
           (!(channels & AnimationClip::kRotation) || same(a.rotation, b.rotation)) &&
           (!(channels & AnimationClip::kScale) || same3(a.scale, b.scale)) &&
           (!(channels & AnimationClip::kAlpha) || same(a.alpha, b.alpha));
}

// The track's key times go to times.
AnimationClip::TransformTrack ParseTransformTrack(const nlohmann::json& j, float length, const std::string& where,
                                                  std::vector<float>& times) {
    PropReader p(j, where);
    AnimationClip::TransformTrack track{p.String("path", ""), 0, 0, {}, {}};
    std::string at = where + "transform track '" + track.path + "': ";
    // Carries each property from key to key: rotations 0, absent, 90 are stored as 0, 0, 90.
    Pose held;
    for (auto& k : Array(j, "keys", at)) {
        std::string keyAt = at + "key " + std::to_string(track.poses.size()) + ": ";
        PropReader key(k, keyAt);
        if (!key.Find("time")) key.Fail("time", "given");
        float time = key.Float("time", 0);
        CheckTime(time, times.empty() ? 0 : times.back(), length, keyAt);
        held = {key.Vector3("position", held.position), key.Float("rotation", held.rotation),
                key.Vector3("scale", held.scale), key.Float("alpha", held.alpha)};
        // Must run before the push below, as an empty list marks the first key. A property first
        // named by a later key is stored in the poses but never written to a limb.
        if (track.poses.empty())
            track.channels = (key.Find("position") ? AnimationClip::kPosition : 0) |
                             (key.Find("rotation") ? AnimationClip::kRotation : 0) |
                             (key.Find("scale") ? AnimationClip::kScale : 0) |
                             (key.Find("alpha") ? AnimationClip::kAlpha : 0);
        times.push_back(time);
        track.poses.push_back(held);
    }
    if (track.poses.empty()) throw std::runtime_error(at + "needs at least one key");
    // One entry per gap, so a single key leaves steady empty; SteadyAt doesn't index it when both
    // ends of the spot are the same key.
    for (size_t k = 0; k + 1 < track.poses.size(); ++k)
        track.steady.push_back(Holds(track.poses[k], track.poses[k + 1], track.channels));
    return track;
}

// Bit for bit, so that a shared list blends exactly as the track's own would (-0 is not 0 there).
bool SameTimes(const std::vector<float>& a, const std::vector<float>& b) {
    return std::ranges::equal(a, b, [](float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); });
}

}  // namespace

// Angles blend as plain numbers: 350 to 10 at 0.5 gives 180. Animator::Apply therefore first
// shifts the starting angle by whole turns, to -10 here, which gives 0.
Pose Pose::Lerp(const Pose& a, const Pose& b, float w) {
    return {eng::Lerp(a.position, b.position, w), eng::Lerp(a.rotation, b.rotation, w),
            eng::Lerp(a.scale, b.scale, w), eng::Lerp(a.alpha, b.alpha, w)};
}

const std::string& AnimationClip::SpriteTrack::Sample(float t, size_t& cursor) const {
    // With keys at 0 and 0.5, t = 0.49 gives next = 1 and the first sprite, t = 0.5 gives 2 and
    // the second. Before the first key, its sprite shows already.
    size_t next = KeyAfter(times, t, cursor);
    return next == 0 ? sprites.front() : sprites[next - 1];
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
    for (auto& t : Array(j, "transforms", where)) {
        std::vector<float> times;
        AnimationClip::TransformTrack track = ParseTransformTrack(t, clip.length, where, times);
        auto shared = std::ranges::find_if(clip.timelines, [&](const auto& line) { return SameTimes(line, times); });
        // Taken before the push, which may invalidate the iterator. With no match the distance is
        // the list's size, the very index the new list gets: times {0, 1}, {0, 0.5, 1}, {0, 1}
        // give timelines 0, 1, 0.
        track.timeline = static_cast<size_t>(shared - clip.timelines.begin());
        if (shared == clip.timelines.end()) clip.timelines.push_back(std::move(times));
        clip.transformTracks.push_back(std::move(track));
    }
    return clip;
}

float AnimationClip::LocalTime(float time) const {
    if (!loop) return std::clamp(time, 0.0f, length);
    // fmod keeps the sign of time, so playing backwards needs the shift below: with length 2, -0.5
    // becomes 1.5, while 5 becomes 1.
    float t = std::fmod(time, length);
    return t < 0 ? t + length : t;
}

}  // namespace eng
