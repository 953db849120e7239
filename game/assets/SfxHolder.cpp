/*
 * Plays a clip on an AudioSource that is found or added at the first Play and then reused. The
 * engine reports no end of sound here: Update polls the source each time and calls GoToStopped
 * once it is silent or gone.
 */
#include "game/assets/SfxHolder.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void SfxHolder::Play(std::shared_ptr<eng::AudioClip> clip, bool /*is3d*/) {
    if (!_audioSource) {
        eng::AudioSource* source = gameObject().GetComponent<eng::AudioSource>();
        if (!source) {
            source = gameObject().AddComponent<eng::AudioSource>();
            source->SetBackend(&eng::Engine::Get().audio());
        }
        _audioSource = source;
    }
    _state = PLAY_STATE::playing;
    _audioSource->clip = std::move(clip);
    _audioSource->Play();
}

void SfxHolder::GoToStopped() {
    if (_state != PLAY_STATE::playing) return;
    // Set before the callback, so that a repeated GoToStopped does nothing and a Play from within
    // the callback is not overwritten.
    _state = PLAY_STATE::stopped;
    if (OnSoundStop) OnSoundStop();
}

void SfxHolder::Update() {
    if (_state != PLAY_STATE::playing) return;
    const eng::AudioSource* source = _audioSource.get();
    if (!source || !source->isPlaying()) GoToStopped();
}
