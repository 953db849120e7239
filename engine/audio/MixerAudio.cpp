#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Log.h"

namespace eng {
namespace {

// A voice carries its channel in the low bits and a serial number above them.
constexpr int kChannelBits = 16;
constexpr AudioBackend::Voice kChannelMask = (AudioBackend::Voice{1} << kChannelBits) - 1;

}  // namespace

void MixerAudio::FreeChunk::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

MixerAudio::MixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("cannot start SDL audio: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; OGG simply fails to load without one
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open the sound device: " + reason);
    }
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, kNoVoice);
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double MixerAudio::Decode(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) throw std::runtime_error(file.string() + ": " + Mix_GetError());
    chunks_[file.string()].reset(chunk);
    // Chunks hold samples already converted to the device format.
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(format) / 8u * static_cast<Uint32>(channels);
    return static_cast<double>(chunk->alen / frameBytes) / rate;
}

AudioBackend::Voice MixerAudio::Play(const AudioClip& clip, bool loop, float volume) {
    auto it = chunks_.find(clip.file().string());
    if (it == chunks_.end()) return kNoVoice;  // not loaded through this backend
    const int channel = FreeChannel();
    if (channel < 0) return kNoVoice;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, it->second.get(), loop ? -1 : 0) < 0) return kNoVoice;
    const Voice voice = (++serial_ << kChannelBits) | static_cast<Voice>(channel);
    channelVoice_[static_cast<size_t>(channel)] = voice;
    return voice;
}

void MixerAudio::Stop(Voice voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<size_t>(channel)] = kNoVoice;
}

bool MixerAudio::IsPlaying(Voice voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

int MixerAudio::ChannelOf(Voice voice) const {
    const size_t channel = voice & kChannelMask;
    if (voice == kNoVoice || channel >= channelVoice_.size() || channelVoice_[channel] != voice) return -1;
    return static_cast<int>(channel);
}

int MixerAudio::FreeChannel() {
    if (int channel = Mix_GroupAvailable(-1); channel >= 0) return channel;
    const int count = static_cast<int>(channelVoice_.size());
    if (count >= kMaxChannels) {
        if (!warnedFull_) log::Warning("all " + std::to_string(count) + " sound channels are busy; sounds are dropped");
        warnedFull_ = true;
        return -1;
    }
    const int grown = Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
    if (grown <= count) return -1;
    channelVoice_.resize(static_cast<size_t>(grown), kNoVoice);
    return count;
}

}  // namespace eng
