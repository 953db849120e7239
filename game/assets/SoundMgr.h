#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/StringHash.h"
#include "game/core/SingletonComponent.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace FrameWork {

// Plays the game's fixed sounds by name (SOUND_NAME): short effects and the background music, each on
// a pooled emitter ("PlayerAtkSoundShoter") that goes back to its pool when its sound ends. Music
// starts again on a fresh emitter each time it ends. Headless, the same timing plays in silence.
class SoundMgr : public SingletonComponent<SoundMgr> {
public:
    static constexpr const char* kTypeName = "SoundMgr";
    // The pool of sound emitters, shared with the hero's attack sounds.
    static constexpr const char* kEmitterPool = "PlayerAtkSoundShoter";

    // Requests the six clips; each one plays from the frame it has arrived in.
    void Init() override;
    void playEffect(const std::string& effect_name);
    // Over and over: starting it twice gives two overlapping loops.
    void playBackgrundMusic(const std::string& music_name);
    // Forgets the clips and ends the service.
    void Dispose() override;

    bool HasClip(const std::string& name) const { return audioPool.contains(name); }

private:
    // Plays the clip on a fresh emitter; onStop runs once the sound has ended and the emitter is back.
    void PlayOnEmitter(const std::shared_ptr<eng::AudioClip>& clip, std::function<void()> onStop);

    eng::StringMap<std::shared_ptr<eng::AudioClip>> audioPool;
    eng::Handle<eng::AudioSource> m_BgMusicAS;
    eng::Handle<eng::AudioSource> m_effectAS;
};

}  // namespace FrameWork
