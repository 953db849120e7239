/*
 * Keeps the loaded clips by name in audioPool and plays them on emitters from ResPoolMgr. Effects
 * are started and forgotten, while each music track has an entry in loops_ and, at the same index,
 * in loopEmitters_. PlayLoop repeats a track by handing PlayOnEmitter a continuation that calls
 * PlayLoop again with that index. The two switches are read from the preferences at Init and
 * checked when a sound starts.
 */
#include "game/assets/SoundMgr.h"

#include "engine/Engine.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/assets/ResMgr.h"
#include "game/assets/ResPoolMgr.h"
#include "game/assets/SOUND_NAME.h"
#include "game/assets/SfxHolder.h"
#include "game/core/GameSettings.h"

namespace FrameWork {

void SoundMgr::Init() {
    audioPool.clear();
    loops_.clear();
    loopEmitters_.clear();
    const eng::Prefs* prefs = eng::Engine::Get().prefs();
    // Without a preferences store both switches count as on.
    musicOn_ = !prefs || GameSettings::Get(*prefs, GameSettings::kMusic);
    soundOn_ = !prefs || GameSettings::Get(*prefs, GameSettings::kSound);
    for (const char* name : {SOUND_NAME::MAIN_MENU, SOUND_NAME::BTN_EFFECT, SOUND_NAME::GAME_MUSIC,
                             SOUND_NAME::BONUS_EFFECT, SOUND_NAME::MENU_SHOW, SOUND_NAME::MENU_OUT}) {
        // The clips arrive in later frames, so the callback holds a handle and gives up if the
        // service is gone by then.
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
    // Tested before the lookup, so with sound off a missing clip is not reported either.
    if (!soundOn_) return;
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
    // The track is registered even while music is off, so that SetMusicOn(true) can start it
    // later. Both vectors must grow before PlayLoop, which indexes them.
    loops_.push_back(music_name);
    loopEmitters_.emplace_back();
    PlayLoop(loops_.size() - 1);
}

void SoundMgr::PlayLoop(size_t i) {
    if (!musicOn_) return;
    auto found = audioPool.find(loops_[i]);
    if (found == audioPool.end()) return;
    loopEmitters_[i] = PlayOnEmitter(found->second, [i] {
        // The index is checked again because Init and Dispose empty loops_ while a sound may still
        // be running.
        if (SoundMgr* live = SoundMgr::Existing(); live && i < live->loops_.size()) live->PlayLoop(i);
    });
}

void SoundMgr::SetMusicOn(bool on) {
    if (eng::Prefs* prefs = eng::Engine::Get().prefs()) GameSettings::Set(*prefs, GameSettings::kMusic, on);
    // A repeated "on" must stop here, or every track would start a second time over itself.
    if (on == musicOn_) return;
    // Must change before the walk: PlayLoop tests it, so with the old value switching on would
    // start nothing, and a stopped track's continuation would start it again.
    musicOn_ = on;
    for (size_t i = 0; i < loops_.size(); ++i) {
        if (on) {
            PlayLoop(i);
        } else if (SfxHolder* holder = loopEmitters_[i].get()) {
            // Its stop hands the emitter back; with music off the loop does not start again.
            holder->GoToStopped();
        }
    }
}

void SoundMgr::SetSoundOn(bool on) {
    if (eng::Prefs* prefs = eng::Engine::Get().prefs()) GameSettings::Set(*prefs, GameSettings::kSound, on);
    // Effects already playing run to their end; only new ones are held back.
    soundOn_ = on;
}

// Returns an empty handle, without calling onStop, when the pool has no emitter to give, for
// instance before its template has arrived.
eng::Handle<SfxHolder> SoundMgr::PlayOnEmitter(const std::shared_ptr<eng::AudioClip>& clip, std::function<void()> onStop) {
    eng::GameObject* emitter = ResPoolMgr::Instance().Spawn(kEmitterPool);
    if (!emitter) return {};  // the pool has said why
    // The pool hands emitters out inactive.
    emitter->SetActive(true);
    // A reused emitter still carries its holder from the last sound, so the stop callback is
    // replaced before each Play.
    SfxHolder* holder = emitter->GetOrAddComponent<SfxHolder>();
    holder->OnSoundStop = [onStop = std::move(onStop)](eng::GameObject* done) {
        ResPoolMgr::Instance().Despawn(done);
        if (onStop) onStop();
    };
    holder->Play(clip, false);
    return eng::Handle<SfxHolder>(holder);
}

void SoundMgr::Dispose() {
    audioPool.clear();
    loops_.clear();
    loopEmitters_.clear();
    SingletonComponent<SoundMgr>::Dispose();
}

}  // namespace FrameWork
