#include "game/assets/SfxHolder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void SfxHolder::Play(const std::shared_ptr<eng::AudioClip>& clip, bool /*is3d*/) {
    if (!_audioSource) _audioSource = gameObject().GetComponent<eng::AudioSource>();
    _state = PLAY_STATE::playing;
    eng::AudioSource* source = _audioSource.get();
    if (!source) return;  // noticed as ended on the next update
    source->clip = clip;
    source->Play();
}

void SfxHolder::GoToStopped() {
    // Once per sound: a second stop would hand the emitter back twice.
    if (_state != PLAY_STATE::playing) return;
    _state = PLAY_STATE::stopped;
    // A copy runs: the callback may hand this emitter out again and set a new one.
    if (auto stop = OnSoundStop) stop(&gameObject());
}

void SfxHolder::Update() {
    if (_state != PLAY_STATE::playing) return;
    const eng::AudioSource* source = _audioSource.get();
    if (!source || !source->isPlaying()) GoToStopped();
}
