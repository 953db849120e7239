#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/RuntimeLibrary.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// A voice carries its channel in the low bits and a serial number above them.
constexpr int kChannelBits = 16;
constexpr AudioBackend::Voice kChannelMask = (AudioBackend::Voice{1} << kChannelBits) - 1;

// SDL_mixer is opened when a window run first wants sound rather than linked: headless runs play
// nothing, and loading the mixer with its decoders (FluidSynth, JACK, GLib, libsndfile...) at every
// start cost more than a third of the dynamic loader's work.
struct Mixer {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
};

// The library, or why it cannot be used.
struct LoadedMixer {
    Mixer api;
    std::string fault;
};

LoadedMixer LoadMixer() {
    LoadedMixer loaded;
    RuntimeLibrary library("libSDL2_mixer-2.0.so.0", "cannot load SDL_mixer");
    Mixer& api = loaded.api;
    library.Resolve(api.Init, "Mix_Init");
    library.Resolve(api.Quit, "Mix_Quit");
    library.Resolve(api.OpenAudio, "Mix_OpenAudio");
    library.Resolve(api.CloseAudio, "Mix_CloseAudio");
    library.Resolve(api.AllocateChannels, "Mix_AllocateChannels");
    library.Resolve(api.QuerySpec, "Mix_QuerySpec");
    library.Resolve(api.LoadWAV, "Mix_LoadWAV");
    library.Resolve(api.FreeChunk, "Mix_FreeChunk");
    library.Resolve(api.Volume, "Mix_Volume");
    library.Resolve(api.PlayChannel, "Mix_PlayChannel");
    library.Resolve(api.HaltChannel, "Mix_HaltChannel");
    library.Resolve(api.Playing, "Mix_Playing");
    library.Resolve(api.GroupAvailable, "Mix_GroupAvailable");
    loaded.fault = library.fault();
    return loaded;
}

// Loaded once; the library stays for the rest of the run. Throws std::runtime_error when it cannot be.
const Mixer& Mix() {
    static const LoadedMixer loaded = LoadMixer();
    if (!loaded.fault.empty()) throw std::runtime_error(loaded.fault);
    return loaded.api;
}

}  // namespace

void MixerAudio::FreeChunk::operator()(Mix_Chunk* chunk) const { Mix().FreeChunk(chunk); }

MixerAudio::MixerAudio() {
    const Mixer& mix = Mix();  // first: a missing library leaves no SDL audio to undo
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("cannot start SDL audio: ") + SDL_GetError());
    mix.Init(MIX_INIT_OGG);  // WAV needs no decoder library; OGG simply fails to load without one
    if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string reason = SDL_GetError();
        mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open the sound device: " + reason);
    }
    mix.AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, kNoVoice);
}

MixerAudio::~MixerAudio() {
    Mix().HaltChannel(-1);
    chunks_.clear();
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double MixerAudio::Decode(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix().LoadWAV(file.string().c_str());
    if (!chunk) throw std::runtime_error(file.string() + ": " + SDL_GetError());
    chunks_[file.string()].reset(chunk);
    // Chunks hold samples already converted to the device format.
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix().QuerySpec(&rate, &format, &channels);
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(format) / 8u * static_cast<Uint32>(channels);
    return static_cast<double>(chunk->alen / frameBytes) / rate;
}

AudioBackend::Voice MixerAudio::Play(const AudioClip& clip, bool loop, float volume) {
    auto it = chunks_.find(clip.file().string());
    if (it == chunks_.end()) return kNoVoice;  // not loaded through this backend
    const int channel = FreeChannel();
    if (channel < 0) return kNoVoice;
    Mix().Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix().PlayChannel(channel, it->second.get(), loop ? -1 : 0) < 0) return kNoVoice;
    const Voice voice = (++serial_ << kChannelBits) | static_cast<Voice>(channel);
    channelVoice_[static_cast<size_t>(channel)] = voice;
    return voice;
}

void MixerAudio::Stop(Voice voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix().HaltChannel(channel);
    channelVoice_[static_cast<size_t>(channel)] = kNoVoice;
}

bool MixerAudio::IsPlaying(Voice voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix().Playing(channel) != 0;
}

int MixerAudio::ChannelOf(Voice voice) const {
    const size_t channel = voice & kChannelMask;
    if (voice == kNoVoice || channel >= channelVoice_.size() || channelVoice_[channel] != voice) return -1;
    return static_cast<int>(channel);
}

int MixerAudio::FreeChannel() {
    if (int channel = Mix().GroupAvailable(-1); channel >= 0) return channel;
    const int count = static_cast<int>(channelVoice_.size());
    if (count >= kMaxChannels) {
        if (!warnedFull_) log::Warning("all " + std::to_string(count) + " sound channels are busy; sounds are dropped");
        warnedFull_ = true;
        return -1;
    }
    const int grown = Mix().AllocateChannels(std::min(count * 2, kMaxChannels));
    if (grown <= count) return -1;
    channelVoice_.resize(static_cast<size_t>(grown), kNoVoice);
    return count;
}

}  // namespace eng
