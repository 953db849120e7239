#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace eng {

// Plays nothing but keeps every voice's clock, so "is playing" reads as it would with sound. The
// clocks follow the game time handed to Update, never the wall clock: headless runs repeat exactly.
// Clip lengths come from the file headers; only WAV headers are understood, other files count as
// one second long (with a warning).
class SilentAudio final : public AudioBackend {
public:
    Voice Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void Update(double gameTime) override;

protected:
    double Decode(const std::filesystem::path& file) override;

private:
    struct Playback {
        double end;
        bool loop;
    };
    std::unordered_map<Voice, Playback> voices_;
    double now_ = 0;
    Voice next_ = kNoVoice + 1;
};

}  // namespace eng
