#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/world/AnimationClip.h"
#include "engine/world/AnimatorStateInfo.h"
#include "engine/world/TimedComponent.h"

namespace eng {

class SpriteRenderer;

// Plays keyframed clips on the object's children: sprite frames and local position, z rotation,
// scale and sprite alpha. One layer.
//
// Template properties: {"type": "Animator", "clips": [clip, ...] (see AnimationClip),
// "defaultClip": "Idle" (optional, played when it wakes), "speed": 1}.
class Animator : public TimedComponent {
public:
    float speed = 1;  // 0 holds the pose; the game scrubs a clip with Play(name, 0, t) at speed 0

    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const { return IndexOf(name) >= 0; }

    // Plays the clip from normalizedTime (a fraction of its length) and poses at once. An unknown
    // name logs one line naming the object and the clip, and changes nothing.
    void Play(std::string_view name, int layer = 0, float normalizedTime = 0);
    // Blends from the current pose into the clip over duration, a fraction of the length of the
    // clip being left (seconds of the new clip when nothing plays).
    void CrossFade(std::string_view name, float duration);

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    bool isFading() const { return fadeLength_ > 0; }

    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void Update() override;

protected:
    const char* typeName() const override { return "Animator"; }

private:
    static constexpr uint64_t kNotPosed = std::numeric_limits<uint64_t>::max();
    static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
    // One per transform track: all that posing its limb reads and keeps, side by side, as every
    // frame walks them all.
    struct Limb {
        Transform* transform = nullptr;  // nullptr: not found, or gone
        SpriteRenderer* faded = nullptr;  // its sprite renderer, where the track animates alpha
        const AnimationClip::TransformTrack* track = nullptr;
        size_t timeline = 0;
        uint8_t channels = 0;
        // The track gives the same bits all through the span its timeline's spot lies in: worked out
        // when the spot moves to other keys, as it holds until then.
        bool steady = false;
        // Its localVersion once posed outside a fade. While it stands and the pose would not
        // change, the limb is left alone.
        uint64_t posedAt = kNotPosed;
        AnimationClip::Pose pose;  // the last one, to repeat while held
        uint8_t alpha = 255;       // the pose's alpha as the sprite's byte
    };
    // One clip's tracks tied to the objects they move, found by path once and kept while nothing
    // under the animator comes, goes or is renamed (a handle guards against destruction meanwhile).
    struct Bound {
        std::vector<Handle<GameObject>> transforms, sprites;  // one per track
        uint64_t paths = kNever;  // pathsVersion they were found at
        std::vector<Limb> limbs;  // one per transform track
        // The limbs' objects held while the pathsVersion stood at this: below the animator a limb
        // cannot go, nor leave, without moving it (never, while a limb hangs elsewhere, where it
        // could be destroyed unseen: its handle is asked again every frame).
        uint64_t limbsPaths = kNever;
        // The sprite renderers (these and the limbs' faded ones), looked up again only when the
        // world's lineageVersion moves: the objects are watched, so a change of their components
        // moves it.
        std::vector<SpriteRenderer*> spriteRenderers;
        uint64_t lineage = kNever;
    };

    int IndexOf(std::string_view name) const;  // -1 when there is no such clip
    int Require(std::string_view name) const;  // IndexOf, logging a miss
    const AnimationClip* current() const { return current_ < 0 ? nullptr : &clips_[static_cast<size_t>(current_)]; }
    void Begin(int clip, float time);
    void Bind();
    GameObject* Resolve(const std::string& path) const;
    void FindLimbs(Bound& bound) const;  // brings the limbs' objects and renderers up to date
    void Snapshot();
    void Apply();

    std::vector<AnimationClip> clips_;
    std::vector<Bound> bound_;  // one per clip
    std::string defaultClip_;
    int current_ = -1;  // index into clips_
    float time_ = 0;    // seconds into the current clip, unwrapped
    // Where the last search fell, one per timeline and one per sprite track of the current clip.
    std::vector<size_t> timelineCursors_, spriteCursors_;
    std::vector<AnimationClip::Spot> spots_;  // one per timeline: this frame's
    std::vector<uint8_t> spotMoved_;          // one per timeline: it fell between other keys than before
    static constexpr float kNotSampled = std::numeric_limits<float>::quiet_NaN();  // equals no time

    std::vector<AnimationClip::Pose> fadeFrom_;  // one per transform track of the current clip
    float sampledAt_ = kNotSampled;              // the clip time the poses were sampled at, outside a fade
    float fadeLength_ = 0, fadeElapsed_ = 0;
};

}  // namespace eng
