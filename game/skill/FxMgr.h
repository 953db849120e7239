#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/SingletonComponent.h"

namespace eng {
class AudioClip;
class AudioSource;
class Camera;
class Canvas;
class GameObject;
}  // namespace eng

class Fighter;

namespace Skill {
class FxHolder;
}

// The one place that puts combat feedback on screen and in the ears: floating damage numbers on
// a screen overlay, enemy health bars, hit effects, the camera shake and the hero's attack sounds.
// Every instance comes from the pool of its template's key and goes back there when it ends. A
// template whose pool yields nothing is skipped (the pool says so in the log).
class FxMgr : public SingletonComponent<FxMgr> {
public:
    static constexpr const char* kTypeName = "FxMgr";
    static constexpr std::string_view CRITICAL_REPLACE = "<sprite name=\"{0}\">";
    static constexpr std::string_view NORMAL_REPLACE = "<sprite name=\"{0}\">";
    static constexpr const char* NORMAL_ATTACK_SHAKER = "Fx_GiantAttackShaker";
    static constexpr const char* PLAYER_ATK_SFX = "PlayerAtkSoundShoter";
    static constexpr const char* kHudName = "_____HUD_____";
    // Numbers, shakers and effects end by themselves after these many seconds.
    static constexpr double kDamageTextSeconds = 1;
    static constexpr double kShakerSeconds = 3;

    std::string _criticalDamagePath = "Assets/Content/_Effects/DamageFonts/DamageTextCritical.prefab";
    std::string _normalDamagePath = "Assets/Content/_Effects/DamageFonts/DamageTextNormal.prefab";
    std::string _playerHpBar = "PlayerBar";
    std::string _enemyHpBar = "EnemyBar";

    // Prepares the damage texts, the arrow, the shaker, the sound emitters and the attack sounds.
    void TryLoadAll();
    void LoadResAsync_HPBars();

    // The screen layer texts and bars are put on, made on first use (and again after a scene change
    // took it).
    eng::Canvas* TryCreateHudLayer();
    void Spawn_DamageText(eng::Vec3 worldPos, const std::string& content, bool isCritical);
    // The wall's bar on the overlay, or nullptr while the bar template is not there.
    eng::GameObject* Spawn_Hpbar_Enemy(Fighter* enemy);
    // Spawns the effect, lets it play for duration seconds and hands it back once it has faded.
    Skill::FxHolder* Spawn_Fx(const std::string& fxName, float duration);
    eng::GameObject* SpawnFx(const std::string& fxName);
    void DespawnFx(eng::GameObject* fx);
    void Spawn_Shaker_NormalAttack(eng::Vec3 worldPos);
    void Spawn_PlayerAtkSfx(const std::string& animName);
    // Gives the hero's object a sound emitter that does not play on its own.
    void AddPlayerAudioSource(eng::GameObject* view);
    // The player's vibration setting.
    bool CanShake() const;
    void CanShake(bool value) { _canShake = value; }

    // One sprite tag per character: "125" -> three tags named 1, 2 and 5.
    static std::string GetNormalText(std::string_view content);
    static std::string GetCriticalText(std::string_view content) { return GetNormalText(content); }

    const std::vector<eng::Handle<eng::GameObject>>& enemyHealthBars() const { return _enemyHealthBars; }
    bool HasAttackSound(const std::string& animName) const;
    void Dispose() override;

private:
    eng::Handle<eng::Canvas> _hud;
    std::vector<eng::Handle<eng::GameObject>> _enemyHealthBars;
    std::vector<std::pair<std::string, std::shared_ptr<eng::AudioClip>>> _playerSoundCache;
    eng::Handle<eng::AudioSource> _playerAs;
    bool _canShake = false;
};
