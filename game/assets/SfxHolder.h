#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "game/assets/PLAY_STATE.h"
#include "game/core/ComponentBase.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace eng

// Sits on a pooled sound emitter: plays one clip on the emitter's sound source and notices when it
// has ended, so that whoever spawned the emitter can hand it back.
//
// Template properties: {"type": "SfxHolder"}.
class SfxHolder : public ComponentBase {
public:
    static constexpr const char* kTypeName = "SfxHolder";

    // Called once per played sound, with the emitter, when the sound has ended.
    std::function<void(eng::GameObject*)> OnSoundStop;

    // is3d is accepted for the callers' sake; sounds are not placed in space.
    void Play(const std::shared_ptr<eng::AudioClip>& clip, bool is3d = false);
    // Ends the current sound's turn at once (the stop callback runs, if it has not yet).
    void GoToStopped();

    PLAY_STATE state() const { return _state; }

    void Update() override;

private:
    eng::Handle<eng::AudioSource> _audioSource;
    PLAY_STATE _state = PLAY_STATE::stopped;
};
