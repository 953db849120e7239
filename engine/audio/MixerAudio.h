#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

// Sound through SDL_mixer: WAV and OGG clips decoded whole into memory, one mixer channel per
// voice. Channels grow when a crowd of sounds needs them. One instance per process (the mixer is
// process-wide).
class MixerAudio final : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMaxChannels = 256;

    // Opens the default sound device; throws std::runtime_error with SDL's reason when none opens.
    MixerAudio();
    ~MixerAudio() override;

    Voice Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    // The device keeps its own time.
    void Update(double /*gameTime*/) override {}

protected:
    double Decode(const std::filesystem::path& file) override;

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const;
    };
    int FreeChannel();
    int ChannelOf(Voice voice) const;

    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>> chunks_;  // by file
    std::vector<Voice> channelVoice_;  // the voice each channel plays or played last
    Voice serial_ = 0;
    bool warnedFull_ = false;
};

}  // namespace eng
