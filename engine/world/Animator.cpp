#include "engine/world/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/PropReader.h"
#include "engine/world/SpriteRenderer.h"

namespace eng {
namespace {

using Pose = AnimationClip::Pose;

// Limbs point at their clip's tracks: a clip added later must move the others, not copy them.
static_assert(std::is_nothrow_move_constructible_v<AnimationClip>);

Pose CurrentPose(GameObject& go) {
    const Transform& t = go.transform();
    Pose p{t.localPosition(), t.localEulerAngles().z, t.localScale(), 1};
    if (auto* sr = go.GetComponent<SpriteRenderer>()) p.alpha = static_cast<float>(sr->color.a) / 255.0f;
    return p;
}

// std::lround of alpha * 255, halves away from zero, without the library call: in double the sum
// is exact for every float in [0, 255]. NaN gives 0, as lround's result cast to a byte does.
uint8_t AlphaByte(float alpha) {
    const double scaled = static_cast<double>(std::clamp(alpha, 0.0f, 1.0f) * 255);
    return scaled >= 0 ? static_cast<uint8_t>(scaled + 0.5) : 0;
}

void SetPose(Transform& t, const Pose& pose, uint8_t channels) {
    if (channels & AnimationClip::kPosition) t.SetLocalPosition(pose.position);
    if (channels & AnimationClip::kRotation) t.SetLocalEulerZ(pose.rotation);
    if (channels & AnimationClip::kScale) t.SetLocalScale(pose.scale);
}

SpriteRenderer* RendererOf(const Handle<GameObject>& target) {
    GameObject* go = target.get();
    return go ? go->GetComponent<SpriteRenderer>() : nullptr;
}

}  // namespace

void Animator::AddClip(AnimationClip clip) {
    if (int i = IndexOf(clip.name); i >= 0) {
        clips_[static_cast<size_t>(i)] = std::move(clip);
        bound_[static_cast<size_t>(i)] = {};
        if (i == current_) Begin(i, time_);  // its tracks may differ now
        return;
    }
    clips_.push_back(std::move(clip));
    bound_.emplace_back();
}

int Animator::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::Require(std::string_view name) const {
    int i = IndexOf(name);
    if (i < 0) log::Error("Animator on '" + gameObject().name() + "' has no clip '" + std::string(name) + "'");
    return i;
}

void Animator::Play(std::string_view name, int /*layer: the content uses one*/, float normalizedTime) {
    int clip = Require(name);
    if (clip < 0) return;
    Begin(clip, normalizedTime * clips_[static_cast<size_t>(clip)].length);
    Apply();
}

void Animator::CrossFade(std::string_view name, float duration) {
    int clip = Require(name);
    if (clip < 0) return;
    float seconds = duration * (current() ? current()->length : 1.0f);
    Begin(clip, 0);
    if (seconds > 0) Snapshot();
    fadeLength_ = seconds;
    Apply();
}

void Animator::Begin(int clip, float time) {
    current_ = clip;
    time_ = time;
    fadeLength_ = fadeElapsed_ = 0;
    const AnimationClip& c = *current();
    timelineCursors_.assign(c.timelines.size(), 0);
    spriteCursors_.assign(c.spriteTracks.size(), 0);
    // Keys no search gives: every spot counts as moved on the first pose, which finds the limbs' spans.
    spots_.assign(c.timelines.size(), {SIZE_MAX, SIZE_MAX, 0});
    spotMoved_.assign(c.timelines.size(), 1);
    sampledAt_ = kNotSampled;
    Bind();
    for (Limb& limb : bound_[static_cast<size_t>(current_)].limbs) limb.posedAt = kNotPosed;
}

void Animator::Bind() {
    Bound& bound = bound_[static_cast<size_t>(current_)];
    const uint64_t paths = transform().pathsVersion();
    if (bound.paths == paths) return;
    bound.paths = paths;
    bound.transforms.clear();
    bound.sprites.clear();
    bound.limbs.clear();
    for (const auto& track : current()->transformTracks) {
        bound.transforms.emplace_back(Resolve(track.path));
        bound.limbs.push_back({nullptr, nullptr, &track, track.timeline, track.channels, false, kNotPosed, {}, 255});
    }
    for (const auto& track : current()->spriteTracks) bound.sprites.emplace_back(Resolve(track.path));
    bound.limbsPaths = bound.lineage = kNever;
}

void Animator::FindLimbs(Bound& bound) const {
    if (const uint64_t lineage = gameObject().world().lineageVersion(); lineage != bound.lineage) {
        for (size_t i = 0; i < bound.limbs.size(); ++i)
            bound.limbs[i].faded = bound.limbs[i].channels & AnimationClip::kAlpha ? RendererOf(bound.transforms[i]) : nullptr;
        bound.spriteRenderers.clear();
        for (const auto& target : bound.sprites) bound.spriteRenderers.push_back(RendererOf(target));
        bound.lineage = lineage;
    }
    const uint64_t paths = transform().pathsVersion();
    if (paths == bound.limbsPaths) return;
    bool under = true;  // every limb there is hangs below the animator
    for (size_t i = 0; i < bound.limbs.size(); ++i) {
        GameObject* go = bound.transforms[i].get();
        Transform* t = go ? &go->transform() : nullptr;
        bound.limbs[i].transform = t;
        under = under && (!t || t == &transform() || t->IsChildOf(transform()));
    }
    bound.limbsPaths = under ? paths : kNever;
}

GameObject* Animator::Resolve(const std::string& path) const {
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    if (!t) {
        log::Warning("Animator on '" + gameObject().name() + "': clip '" + current()->name + "' has no child '" +
                     path + "'");
        return nullptr;
    }
    t->gameObject().Watch();  // for the sprite renderers found on it
    return &t->gameObject();
}

void Animator::Snapshot() {
    const auto& targets = bound_[static_cast<size_t>(current_)].transforms;
    fadeFrom_.clear();
    for (const auto& target : targets) {
        GameObject* go = target.get();
        fadeFrom_.push_back(go ? CurrentPose(*go) : Pose{});  // a missing limb is not posed at all
    }
}

void Animator::Apply() {
    const AnimationClip& clip = *current();
    Bound& bound = bound_[static_cast<size_t>(current_)];
    FindLimbs(bound);
    float t = clip.LocalTime(time_);
    float w = fadeLength_ > 0 ? std::min(fadeElapsed_ / fadeLength_, 1.0f) : 1.0f;
    // A paused clip, or a one-shot past its end, poses as it did: it is not sampled again, and a
    // limb is only written where something else moved it since.
    const bool whole = w == 1;  // no fade under way
    const bool held = whole && t == sampledAt_;
    // Plain pointers read once: the writes below could otherwise alias every vector.
    AnimationClip::Spot* const spots = spots_.data();
    uint8_t* const spotMoved = spotMoved_.data();
    if (!held) {
        const std::vector<float>* lines = clip.timelines.data();
        size_t* cursors = timelineCursors_.data();
        for (size_t i = 0, n = clip.timelines.size(); i < n; ++i) {
            const AnimationClip::Spot spot = AnimationClip::Locate(lines[i], t, cursors[i]);
            spotMoved[i] = spot.from != spots[i].from || spot.to != spots[i].to;
            spots[i] = spot;
        }
    }
    const Pose* fadeFrom = fadeFrom_.data();
    Limb* const limbs = bound.limbs.data();
    for (Limb *limb = limbs, *end = limb + bound.limbs.size(); limb != end; ++limb) {
        // Read into locals once: the byte stores below could otherwise alias them.
        const size_t line = limb->timeline;
        const bool moved = !held && spotMoved[line];
        // Kept up whether or not the limb is there now: it may be found again while the spot stands.
        if (moved) limb->steady = limb->track->SteadyAt(spots[line]);
        Transform* target = limb->transform;
        if (!target) continue;
        const bool same = held || (whole && !moved && limb->steady);
        if (same && limb->posedAt == target->localVersion()) {
            if (limb->faded) limb->faded->color.a = limb->alpha;  // the sprite's colour has no such stamp
            continue;
        }
        if (!held) {
            limb->track->PoseAt(spots[line], limb->pose);
            if (w < 1) {
                Pose from = fadeFrom[limb - limbs];
                // Turn the short way: the transform reports its angle wrapped to [0, 360).
                from.rotation += 360.0f * std::round((limb->pose.rotation - from.rotation) / 360.0f);
                limb->pose = Pose::Lerp(from, limb->pose, w);
            }
            if (limb->channels & AnimationClip::kAlpha) limb->alpha = AlphaByte(limb->pose.alpha);
        }
        SetPose(*target, limb->pose, limb->channels);
        if (limb->faded) limb->faded->color.a = limb->alpha;
        limb->posedAt = whole ? target->localVersion() : kNotPosed;
    }
    sampledAt_ = whole ? t : kNotSampled;
    for (size_t i = 0; i < clip.spriteTracks.size(); ++i) {
        SpriteRenderer* sr = bound.sprites[i].get() ? bound.spriteRenderers[i] : nullptr;
        if (!sr) continue;
        // Mostly the frame already shown: comparing spares copying the name again.
        const std::string& sprite = clip.spriteTracks[i].Sample(t, spriteCursors_[i]);
        if (sr->sprite != sprite) sr->sprite = sprite;
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    const AnimationClip* clip = current();
    if (!clip) return {};
    return {clip->name, time_ / clip->length, clip->length, clip->loop};
}

void Animator::Load(const nlohmann::json& props) {
    PropReader p(props);
    speed = p.Float("speed", speed);
    if (const auto* clips = p.Find("clips")) {
        if (!clips->is_array()) p.Fail("clips", "an array of clips");
        for (auto& c : *clips) AddClip(AnimationClip::Parse(c));
    }
    defaultClip_ = p.String("defaultClip", "");
    if (!defaultClip_.empty() && !HasClip(defaultClip_)) p.Fail("defaultClip", "the name of one of the clips");
}

void Animator::Awake() {
    TimedComponent::Awake();
    if (!defaultClip_.empty()) Play(defaultClip_);
}

void Animator::Update() {
    if (!current()) return;
    float dt = deltaTime();
    time_ += dt * speed;
    if (fadeLength_ > 0) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeLength_) fadeLength_ = 0;
    }
    Apply();
}

}  // namespace eng
