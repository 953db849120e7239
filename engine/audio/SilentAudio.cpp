/*
 * Imitates playback with a clock: Play notes when a voice would end, Update moves the time on, and
 * IsPlaying compares the two. Time stands still between updates.
 */
#include "engine/audio/SilentAudio.h"

#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/audio/WavHeader.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

constexpr double kUnknownLength = 1.0;

// The extension decides first, so a damaged .wav file fails in WavHeader instead of passing as one
// second long. Reading the magic moves the stream, which Decode does not use afterwards.
bool LooksLikeWav(const std::filesystem::path& file, std::istream& in) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".wav") return true;
    std::array<char, 4> magic{};
    in.read(magic.data(), magic.size());
    return in.gcount() == 4 && std::memcmp(magic.data(), "RIFF", 4) == 0;
}

}  // namespace

AudioBackend::Voice SilentAudio::Play(const AudioClip& clip, bool loop, float /*volume*/) {
    const Voice voice = next_++;
    // A 2.5 s clip started at 10 ends at 12.5, and at exactly 12.5 it no longer plays.
    voices_[voice] = {now_ + clip.length(), loop};
    return voice;
}

void SilentAudio::Stop(Voice voice) { voices_.erase(voice); }

bool SilentAudio::IsPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && (it->second.loop || now_ < it->second.end);
}

void SilentAudio::Update(double gameTime) {
    now_ = gameTime;
    // Drops finished voices so the map does not grow; looping ones stay until Stop.
    std::erase_if(voices_, [this](const auto& v) { return !v.second.loop && now_ >= v.second.end; });
}

double SilentAudio::Decode(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot open the file");
    if (LooksLikeWav(file, in)) return WavHeader::Read(file).seconds();
    log::Warning(file.string() + ": not a WAV file, so its length is unknown without a sound device; taking 1 s");
    return kUnknownLength;
}

}  // namespace eng
