#include "game/skill/FxMgr.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichLabel.h"
#include "engine/world/Camera.h"
#include "game/assets/ResMgr.h"
#include "game/assets/ResPoolMgr.h"
#include "game/assets/SfxHolder.h"
#include "game/config/ConfigMgr.h"
#include "game/data/DataMgr.h"
#include "game/skill/FxHolder.h"
#include "game/skill/ImpulseSource.h"
#include "game/skill/SpriteGlyphText.h"
#include "game/util/UIExtend.h"

namespace {

// The impulse one shaker sends through the camera.

FrameWork::ResPoolMgr& Pools() { return FrameWork::ResPoolMgr::Instance(); }

eng::Vec3 RandomInsideUnitSphere() {
    eng::Random& random = eng::Engine::Get().random();
    for (;;) {
        eng::Vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
}

}  // namespace

void FxMgr::TryLoadAll() {
    FrameWork::ResPoolMgr& pools = Pools();
    pools.InitPool(_criticalDamagePath, 5);
    pools.InitPool(_normalDamagePath, 5);
    pools.InitPool("Fx_Skill_Arrow", 5);
    pools.InitPool(NORMAL_ATTACK_SHAKER, 1);
    pools.InitPool(PLAYER_ATK_SFX, 5);
    _playerSoundCache.clear();
    const FrameWork::ConfigTable* actions = FrameWork::ConfigMgr::Instance().getTable("ActionConfig");
    if (!actions) return;
    eng::Handle<FxMgr> self(this);
    for (const auto& [key, row] : *actions) {
        FrameWork::ResMgr::Instance().LoadAssetsAsync<eng::AudioAsset>(key, [self, key](const eng::AudioAsset& asset) {
            FxMgr* mgr = self.get();
            if (!mgr) return;
            auto clip = eng::Engine::Get().audio().LoadClip(key, asset.file);
            if (clip) mgr->_playerSoundCache.emplace_back(key, std::move(clip));
        });
    }
}

void FxMgr::LoadResAsync_HPBars() {
    Pools().InitPool(_playerHpBar, 1);
    Pools().InitPool(_enemyHpBar, 5);
}

eng::Canvas* FxMgr::TryCreateHudLayer() {
    if (eng::Canvas* hud = _hud.get(); hud && !hud->gameObject().destroyed()) return hud;
    eng::World& world = eng::Engine::Get().world();
    if (!world.FindWithTag("MainCamera"))
        if (eng::Camera* camera = eng::Camera::main(world)) camera->gameObject().SetTag("MainCamera");
    eng::GameObject* layer = world.CreateObject(kHudName);
    layer->transform().EnsureRect();
    eng::Canvas* canvas = layer->AddComponent<eng::Canvas>();
    canvas->sortingOrder = -1;
    _hud = canvas;
    return canvas;
}

std::string FxMgr::GetNormalText(std::string_view content) {
    return SpriteGlyphText::Format(content, "<sprite name=\"{0}\">");
}

void FxMgr::Spawn_DamageText(eng::Vec3 worldPos, const std::string& content, bool isCritical) {
    eng::Canvas* hud = TryCreateHudLayer();
    eng::GameObject* text = Pools().Spawn(isCritical ? _criticalDamagePath : _normalDamagePath);
    if (!text) return;
    eng::Transform& t = text->transform();
    t.SetParent(&hud->transform(), false);
    // Critical numbers are drawn over the normal ones.
    if (isCritical)
        t.SetAsLastSibling();
    else
        t.SetAsFirstSibling();
    if (auto* label = text->GetComponentInChildren<eng::RichLabel>(true)) label->SetText(GetNormalText(content));
    eng::Vec3 point = worldPos + RandomInsideUnitSphere() * 0.5f;
    if (isCritical) point = point + eng::Vec3{0.5f, 0.5f, 0.5f};
    eng::World& world = eng::Engine::Get().world();
    if (eng::Camera* camera = eng::Camera::main(world)) {
        eng::RectData& rect = t.EnsureRect();
        // Screen points count from the bottom-left corner.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = camera->WorldToScreenPoint(point);
    }
    text->SetActive(true);
    eng::Handle<eng::GameObject> spawned(text);
    eng::Engine::Get().scheduler().After(kDamageTextSeconds, [spawned] {
        eng::GameObject* obj = spawned.get();
        if (!obj || obj->destroyed()) return;
        obj->SetActive(false);
        FrameWork::ResPoolMgr::Instance().Despawn(obj);
    });
}

eng::GameObject* FxMgr::Spawn_Hpbar_Enemy(Fighter* /*enemy*/) {
    eng::Canvas* hud = TryCreateHudLayer();
    eng::GameObject* bar = Pools().Spawn(_enemyHpBar);
    if (!bar) return nullptr;
    bar->transform().SetParent(&hud->transform(), false);
    UIExtend::setLocalRotationZ(&bar->transform(), -8);
    bar->SetActive(true);
    if (std::ranges::none_of(_enemyHealthBars, [bar](const auto& listed) { return listed.get() == bar; }))
        _enemyHealthBars.emplace_back(bar);
    return bar;
}

eng::GameObject* FxMgr::SpawnFx(const std::string& fxName) {
    eng::GameObject* fx = Pools().Spawn(fxName);
    if (!fx) return nullptr;
    // Out of the pool, which hangs far below the play area, into the scene.
    fx->transform().SetParent(nullptr, false);
    fx->SetActive(true);
    return fx;
}

void FxMgr::DespawnFx(eng::GameObject* fx) { Pools().Despawn(fx); }

Skill::FxHolder* FxMgr::Spawn_Fx(const std::string& fxName, float duration) {
    eng::GameObject* fx = SpawnFx(fxName);
    if (!fx) return nullptr;
    auto* holder = fx->GetComponent<Skill::FxHolder>();
    if (!holder) holder = fx->AddComponent<Skill::FxHolder>();
    holder->Duration = duration;
    holder->OnEndDispearHandler = [](eng::GameObject* done) { FrameWork::ResPoolMgr::Instance().Despawn(done); };
    holder->FollowTarget.reset();
    holder->OnSpawn();
    return holder;
}

bool FxMgr::CanShake() const { return DataMgr::Instance().getVibrate(); }

void FxMgr::Spawn_Shaker_NormalAttack(eng::Vec3 worldPos) {
    // The desktop has no vibrator: the vibration setting only switches the shake.
    if (!CanShake()) return;
    eng::GameObject* shaker = Pools().Spawn(NORMAL_ATTACK_SHAKER);
    if (!shaker) return;
    shaker->SetActive(true);
    shaker->transform().SetPosition(worldPos);
    // The shaker's impulse source carries the strength; it shakes the battle camera.
    if (auto* impulse = shaker->GetComponent<Skill::ImpulseSource>()) impulse->GenerateImpulse();
    eng::Handle<eng::GameObject> spawned(shaker);
    eng::Engine::Get().scheduler().After(kShakerSeconds, [spawned] {
        eng::GameObject* obj = spawned.get();
        if (!obj || obj->destroyed()) return;
        obj->SetActive(false);
        FrameWork::ResPoolMgr::Instance().Despawn(obj);
    });
}

bool FxMgr::HasAttackSound(const std::string& animName) const {
    return std::ranges::any_of(_playerSoundCache, [&](const auto& entry) { return entry.first == animName; });
}

void FxMgr::Spawn_PlayerAtkSfx(const std::string& animName) {
    auto it = std::ranges::find_if(_playerSoundCache, [&](const auto& entry) { return entry.first == animName; });
    if (it == _playerSoundCache.end()) {
        eng::log::Error("animName " + animName + " Cant Found");
        return;
    }
    eng::GameObject* emitter = Pools().Spawn(PLAYER_ATK_SFX);
    if (!emitter) return;
    emitter->SetActive(true);
    auto* holder = emitter->GetComponent<SfxHolder>();
    if (!holder) holder = emitter->AddComponent<SfxHolder>();
    holder->OnSoundStop = [](eng::GameObject* done) { FrameWork::ResPoolMgr::Instance().Despawn(done); };
    holder->Play(it->second, false);
}

void FxMgr::AddPlayerAudioSource(eng::GameObject* view) {
    if (!view) return;
    auto* source = view->GetComponent<eng::AudioSource>();
    if (!source) {
        source = view->AddComponent<eng::AudioSource>();
        source->SetBackend(&eng::Engine::Get().audio());
    }
    _playerAs = source;
}

void FxMgr::Dispose() {
    _enemyHealthBars.clear();
    SingletonComponent<FxMgr>::Dispose();
}
