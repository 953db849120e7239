#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class ComponentRegistry;

// Plays one clip at a time on the object it sits on. Whoever creates the source hands it the
// backend (SetBackend, or the registry factory that Register installs for templates); the backend
// must outlive the source. Disabling or destroying the source stops its sound.
//
// Template properties: {"type": "AudioSource", "loop": true, "volume": 0.8}.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;  // nullptr plays nothing
    bool loop = false;
    float volume = 1.0f;  // 0..1, taken when Play starts

    // Lets templates name "AudioSource"; every source the registry makes uses backend.
    static void Register(ComponentRegistry& registry, AudioBackend& backend);

    void SetBackend(AudioBackend* backend) {
        Stop();
        backend_ = backend;
    }

    // Starts the clip from its beginning (again, if it was playing).
    void Play();
    void Stop();
    // Turns false by itself once a clip that does not loop has played through.
    bool isPlaying() const;

    void Load(const nlohmann::json& props) override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    AudioBackend* backend_ = nullptr;
    AudioBackend::Voice voice_ = AudioBackend::kNoVoice;
};

}  // namespace eng
