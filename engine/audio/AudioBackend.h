#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace eng {

// Where sounds go: the sound device (MixerAudio) or nowhere (SilentAudio). Both keep the same
// timing, so a game behaves alike with and without sound. The owner creates one backend, calls
// Update each frame with the game time and keeps it alive longer than every AudioSource it serves.
class AudioBackend {
public:
    // One playback of a clip. Handles are never reused, so a finished voice stays finished even when
    // its channel plays something else.
    using Voice = uint64_t;
    static constexpr Voice kNoVoice = 0;

    // The silent backend when headless; else the sound device, or the silent backend with one log
    // line when no device opens.
    static std::unique_ptr<AudioBackend> Create(bool headless);

    AudioBackend() = default;
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // The file is decoded once however many keys or loads name it. A missing or unreadable file logs
    // one line naming it (once per file) and gives nullptr.
    std::shared_ptr<AudioClip> LoadClip(const std::string& key, const std::filesystem::path& file);

    // kNoVoice when the clip cannot play; volume is 0..1.
    virtual Voice Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    // Called once per frame with the game time, before the components update.
    virtual void Update(double gameTime) = 0;

protected:
    // The clip's length in seconds; throws std::runtime_error naming the file and the fault.
    virtual double Decode(const std::filesystem::path& file) = 0;

private:
    std::unordered_map<std::string, std::optional<double>> lengths_;  // by file; failures too, so they log once
};

}  // namespace eng
