/*
 * Ties a component to one voice of the backend: Play asks for a voice, and Stop gives it up and
 * forgets the handle.
 */
#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace eng {

void AudioSource::Register(ComponentRegistry& registry, AudioBackend& backend) {
    // The factory keeps a reference to the backend, so the backend must also outlive the
    // registry's use of it.
    registry.Register("AudioSource", [&backend] {
        auto source = std::make_unique<AudioSource>();
        source->SetBackend(&backend);
        return source;
    });
}

void AudioSource::Play() {
    // Comes before the checks, so the old sound ends even when nothing new starts, and its handle
    // is not lost while it still plays.
    Stop();
    if (!clip) return;  // its load already said why
    if (!backend_) {
        log::Error("AudioSource on '" + gameObject().name() + "' has no audio backend");
        return;
    }
    // A sound started while disabled would never hear OnDisable and could loop forever.
    if (!isActiveAndEnabled()) {
        log::Warning("AudioSource on '" + gameObject().name() + "' cannot play while it is disabled");
        return;
    }
    voice_ = backend_->Play(*clip, loop, volume);
}

void AudioSource::Stop() {
    if (voice_ == AudioBackend::kNoVoice) return;
    backend_->Stop(voice_);
    voice_ = AudioBackend::kNoVoice;
}

// A clip that ran out leaves voice_ set, so the backend has to be asked.
bool AudioSource::isPlaying() const { return voice_ != AudioBackend::kNoVoice && backend_->IsPlaying(voice_); }

void AudioSource::Load(const nlohmann::json& props) {
    // A property that is absent leaves the field as it was.
    if (auto it = props.find("loop"); it != props.end()) {
        if (!it->is_boolean()) throw std::runtime_error("\"loop\" must be true or false");
        loop = it->get<bool>();
    }
    if (auto it = props.find("volume"); it != props.end()) {
        if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 1)
            throw std::runtime_error("\"volume\" must be a number from 0 to 1");
        volume = it->get<float>();
    }
}

}  // namespace eng
