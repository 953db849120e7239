#include "game/assets/SoundMgr.h"

#include "engine/Engine.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/assets/ResMgr.h"
#include "game/assets/ResPoolMgr.h"
#include "game/assets/SOUND_NAME.h"
#include "game/assets/SfxHolder.h"

namespace FrameWork {

void SoundMgr::Init() {
    audioPool.clear();
    for (const char* name : {SOUND_NAME::MAIN_MENU, SOUND_NAME::BTN_EFFECT, SOUND_NAME::GAME_MUSIC,
                             SOUND_NAME::BONUS_EFFECT, SOUND_NAME::MENU_SHOW, SOUND_NAME::MENU_OUT}) {
        eng::Handle<SoundMgr> self(this);
        ResMgr::Instance().LoadAssetsAsync<eng::AudioAsset>(name, [self, key = std::string(name)](const eng::AudioAsset& asset) {
            if (!self) return;
            // An unreadable file is logged by the backend and leaves the name without a clip.
            if (auto clip = eng::Engine::Get().audio().LoadClip(key, asset.file)) self->audioPool[key] = std::move(clip);
        });
    }
    eng::AudioBackend& backend = eng::Engine::Get().audio();
    if (!m_BgMusicAS) {
        m_BgMusicAS = gameObject().AddComponent<eng::AudioSource>();
        m_BgMusicAS->SetBackend(&backend);
        m_BgMusicAS->loop = true;
    }
    if (!m_effectAS) {
        m_effectAS = gameObject().AddComponent<eng::AudioSource>();
        m_effectAS->SetBackend(&backend);
    }
    SingletonComponent<SoundMgr>::Init();
}

void SoundMgr::playEffect(const std::string& effect_name) {
    auto found = audioPool.find(effect_name);
    if (found == audioPool.end()) {
        eng::log::Error("effect_name " + effect_name + " Cant Found");
        return;
    }
    PlayOnEmitter(found->second, {});
}

void SoundMgr::playBackgrundMusic(const std::string& music_name) {
    auto found = audioPool.find(music_name);
    if (found == audioPool.end()) {
        eng::log::Error("music_name " + music_name + " Cant Found");
        return;
    }
    PlayOnEmitter(found->second, [music_name] {
        if (SoundMgr* live = SoundMgr::Existing()) live->playBackgrundMusic(music_name);
    });
}

void SoundMgr::PlayOnEmitter(const std::shared_ptr<eng::AudioClip>& clip, std::function<void()> onStop) {
    eng::GameObject* emitter = ResPoolMgr::Instance().Spawn(kEmitterPool);
    if (!emitter) return;  // the pool has said why
    emitter->SetActive(true);
    SfxHolder* holder = emitter->GetComponent<SfxHolder>();
    if (!holder) holder = emitter->AddComponent<SfxHolder>();
    holder->OnSoundStop = [onStop = std::move(onStop)](eng::GameObject* done) {
        ResPoolMgr::Instance().Despawn(done);
        if (onStop) onStop();
    };
    holder->Play(clip, false);
}

void SoundMgr::Dispose() {
    audioPool.clear();
    SingletonComponent<SoundMgr>::Dispose();
}

}  // namespace FrameWork
