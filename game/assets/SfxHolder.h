#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "game/core/ComponentBase.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

enum class PLAY_STATE { playing = 0, stopped = 1, recycled = 2 };

// Sits on a pooled sound emitter: plays one clip and, once it has ended, tells its owner once (who
// hands the emitter back to its pool).
class SfxHolder : public ComponentBase {
public:
    std::function<void()> OnSoundStop;

    void Play(std::shared_ptr<eng::AudioClip> clip, bool is3d);
    void GoToStopped();
    void Update() override;
    PLAY_STATE state() const { return _state; }

private:
    eng::Handle<eng::AudioSource> _audioSource;
    PLAY_STATE _state = PLAY_STATE::recycled;
};
