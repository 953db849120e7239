#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/StringHash.h"
#include "game/core/SingletonComponent.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

class SfxHolder;

namespace FrameWork {

// Plays the game's fixed sounds by name (SOUND_NAME): short effects and the background music, each on
// a pooled emitter ("PlayerAtkSoundShoter") that goes back to its pool when its sound ends. Music
// starts again on a fresh emitter each time it ends. Headless, the same timing plays in silence.
// The player switches music and sound effects (the hero's attacks among them) on and off; both
// are stored, read at Init and take effect at once.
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

    bool MusicOn() const { return musicOn_; }
    bool SoundOn() const { return soundOn_; }
    // Off stops the music at once; on starts again every track the game has asked for.
    void SetMusicOn(bool on);
    void SetSoundOn(bool on);

private:
    // Plays the clip on a fresh emitter; onStop runs once the sound has ended and the emitter is back.
    eng::Handle<SfxHolder> PlayOnEmitter(const std::shared_ptr<eng::AudioClip>& clip, std::function<void()> onStop);
    // Plays loop i of the music once, then again while music is on.
    void PlayLoop(size_t i);

    bool musicOn_ = true;
    bool soundOn_ = true;
    // Every music loop asked for, by name, and the emitter that plays it (empty while silent).
    std::vector<std::string> loops_;
    std::vector<eng::Handle<SfxHolder>> loopEmitters_;

    eng::StringMap<std::shared_ptr<eng::AudioClip>> audioPool;
    eng::Handle<eng::AudioSource> m_BgMusicAS;
    eng::Handle<eng::AudioSource> m_effectAS;
};

}  // namespace FrameWork
