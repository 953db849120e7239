/*
 * Picks the backend for the run and turns files into clips, keeping each file's length so that a
 * second load skips the decoding.
 */
#include "engine/audio/AudioBackend.h"

#include <stdexcept>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/log/Log.h"

namespace eng {

std::unique_ptr<AudioBackend> AudioBackend::Create(bool headless) {
    if (headless) return std::make_unique<SilentAudio>();
    try {
        return std::make_unique<MixerAudio>();
    } catch (const std::runtime_error& e) {
        log::Warning(std::string("no sound: ") + e.what());
        return std::make_unique<SilentAudio>();
    }
}

std::shared_ptr<AudioClip> AudioBackend::LoadClip(const std::string& key, const std::filesystem::path& file) {
    // The entry goes in empty before Decode runs; if that throws, it stays empty and marks the
    // file as failed for later loads.
    auto [it, added] = lengths_.try_emplace(file.string());
    if (added) {
        try {
            it->second = Decode(file);
        } catch (const std::runtime_error& e) {
            log::Error("audio clip '" + key + "': " + e.what());
        }
    }
    if (!it->second) return nullptr;
    return std::make_shared<AudioClip>(key, file, *it->second);
}

}  // namespace eng
