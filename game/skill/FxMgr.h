#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "game/config/SkillInfo.h"
#include "game/core/SingletonComponent.h"
#include "game/skill/IBuffable.h"

namespace eng {
class AudioClip;
class AudioSource;
class Camera;
class Canvas;
class GameObject;
}  // namespace eng

namespace Skill {
class FxHolder;
class HealthBar;
class SkillEnchantment;
class SkillMissle;
}  // namespace Skill

// The one place that puts combat feedback on screen and in the ears: floating damage and heal
// numbers on a screen overlay, the walls' health bars, hit and skill effects, warning markers, the
// camera shake with the device's vibration, the hero's attack sounds and the ghosts of a finishing
// blow. Every instance comes from the pool of its template's key and goes back there when it ends.
// A template whose pool yields nothing is skipped (the pool says so in the log).
class FxMgr : public SingletonComponent<FxMgr> {
public:
    static constexpr const char* kTypeName = "FxMgr";
    static constexpr std::string_view CRITICAL_REPLACE = "<sprite name=\"{0}\">";
    static constexpr std::string_view NORMAL_REPLACE = "<sprite name=\"{0}\">";
    static constexpr const char* MISSLIE_CONFIG_TABLE = "Missile";
    static constexpr const char* BUFF_TABLE = "Buff";
    static constexpr const char* SKILL_TABLE = "Skill";
    static constexpr const char* NORMAL_ATTACK_SHAKER = "Fx_GiantAttackShaker";
    static constexpr const char* PLAYER_ATK_SFX = "PlayerAtkSoundShoter";
    static constexpr const char* kHudName = "_____HUD_____";
    // Numbers and shakers end by themselves after these many seconds.
    static constexpr double kDamageTextSeconds = 1;
    static constexpr double kShakerSeconds = 3;
    // Hit effects of missiles play this long before they fade.
    static constexpr float kMissleHitSeconds = 2;
    // A critical number stands this far up, right and forward of a normal one at the same spot.
    static constexpr float kCriticalOffset = 0.5f;
    // Numbers float this many screen pixels up while they show (critical ones further).
    static constexpr float kTextRise = 110;
    static constexpr float kCriticalTextRise = 150;
    // A number that would cross one still showing moves aside, in steps of this part of its width
    // (at most kTextSpreadSteps each way) and of half its height (at most kTextSpreadLines).
    static constexpr float kTextSpreadStep = 0.25f;
    static constexpr int kTextSpreadSteps = 5;
    static constexpr int kTextSpreadLines = 3;

    std::string _criticalDamagePath = "Assets/Content/_Effects/DamageFonts/DamageTextCritical.prefab";
    std::string _normalDamagePath = "Assets/Content/_Effects/DamageFonts/DamageTextNormal.prefab";
    std::string _playerHpBar = "PlayerBar";
    std::string _enemyHpBar = "EnemyBar";
    // The finishing-blow ghosts: their look (a template whose sprite colour is the ghost's tint, its
    // alpha the "_FinalAlpha" the fade starts from) and the hero's ghost.
    std::string _ghostMaterialPath = "Assets/ArtRes/_Material/Unlit_GhostShader.mat";
    std::string _ghostHeroPath = "Assets/ArtRes/_Model/Hero/Hero_Ghost.prefab";

    // Prepares the damage texts, the arrow, the shaker, the sound emitters and the attack sounds.
    void TryLoadAll();
    void LoadResAsync_HPBars();
    // Pools for what a missile, buff, enchantment, skill or the arrow's warning will spawn.
    void LoadResAsync_SkillMissle(int32_t missleId);
    void LoadResAsync_Buff(int32_t buffId);
    void LoadResAsync_SkillEnchantment(int32_t buffId);
    void LoadResAsync_Skill(int32_t skillId);
    void LoadResAsync_WarningArrow();

    // The screen layer texts and bars are put on, made on first use (and again after a scene change
    // took it).
    eng::Canvas* TryCreateHudLayer();
    // A number floating up from about worldPos for a second; nullptr while its template is not there.
    eng::GameObject* Spawn_DamageText(eng::Vec3 worldPos, const std::string& content, bool isCritical);
    eng::GameObject* Spawn_DamageText(const eng::GameObject& at, const std::string& content, bool isCritical);
    eng::GameObject* Spawn_HealText(eng::Vec3 worldPos, const std::string& content);

    // A bar on the overlay bound to the fighter: it follows it, shows its hit points and hands itself
    // back once when they run out. nullptr while the bar template is not there.
    Skill::HealthBar* Spawn_Hpbar_Enemy(IBuffable* enemy);
    Skill::HealthBar* Spawn_Hpbar_Player(IBuffable* player);
    // Whether a wall's bar stands beyond the left (x < 0) or right (x > screen width) screen edge.
    bool HasEnemyInLeft() const;
    bool HasEnemyInRight() const;

    // Each spawns its template and attaches the callback that hands it back to its pool.
    // The missile of a Missile row, carrying that row; by template key the caller sets the row.
    Skill::SkillMissle* Spawn_SkillMissle(int32_t missleId);
    Skill::SkillMissle* Spawn_SkillMissle(const std::string& missleName);
    Skill::FxHolder* Spawn_SkillMissleHit(const std::string& hitName);
    // The caller sets the waves and starts it.
    Skill::SkillEnchantment* Spawn_SkillEnchantment(const std::string& fixName);
    // Spawns the effect, lets it play for duration seconds and hands it back once it has faded.
    Skill::FxHolder* Spawn_Fx(const std::string& fxName, float duration);
    // The missile's warning marker: on the anchor for the missile's delay, or following it at the
    // row's FindSpeed until the missile comes.
    Skill::FxHolder* Spawn_ArrowWarning(int32_t missleId, eng::GameObject* anchor);
    eng::GameObject* SpawnFx(const std::string& fxName);
    void DespawnFx(eng::GameObject* fx);

    // The knock of a heavy blow: one pulse of the vibrator and a camera shake, both only with the
    // vibration setting on.
    void Spawn_Shaker_NormalAttack(eng::Vec3 worldPos);
    void Spawn_PlayerAtkSfx(const std::string& animName);
    // Gives the hero's object a sound emitter that does not play on its own.
    void AddPlayerAudioSource(eng::GameObject* view);
    // The player's vibration setting.
    bool CanShake() const;
    void CanShake(bool value) { _canShake = value; }

    // Three of the offered combat skills, in random order.
    std::vector<SkillInfo> GetRandomSkill();
    // The Skill row; a missing one ends the operation with an error.
    SkillInfo GetSkillInfo(int32_t skillId) const;

    // The finishing-blow ghosts: a pale copy of the target drifts back 1.2 units and fades, and is
    // gone time seconds after (CoupDeGrace: after it has faded). LoadResAsync_CoupDeGrace must have
    // delivered first; before that nothing is spawned.
    void LoadResAsync_CoupDeGrace();
    eng::GameObject* Spawn_CoupDeGrace(const eng::GameObject& target, float time);
    eng::GameObject* Spawn_CoupDeGrace_Sampled(const eng::GameObject& target, float time);
    bool coupDeGraceLoaded() const { return _coupDeGrace.has_value() && _ghostHero != nullptr; }

    // One sprite tag per character: "125" -> three tags named 1, 2 and 5.
    static std::string GetNormalText(std::string_view content);
    static std::string GetCriticalText(std::string_view content) { return GetNormalText(content); }

    const std::vector<eng::Handle<eng::GameObject>>& enemyHealthBars() const { return _enemyHealthBars; }
    bool HasAttackSound(const std::string& animName) const;
    // Floats the shown numbers up, right after the frame's tweens would have.
    void LateUpdate() override;
    void Dispose() override;

private:
    // A number's second of frames, with room for rounding; held in place, so placing allocates nothing.
    static constexpr size_t kShownFrames = 32;
    // The lines a start can stand on, and room for one more that none stands on, so that a number's
    // crossings with all of them are counted side by side.
    static constexpr size_t kLines = 2 * kTextSpreadLines + 1;
    static constexpr size_t kLineSlots = 8;
    static_assert(kLines < kLineSlots);
    using LineCounts = std::array<int, kLineSlots>;
    using LineHeights = std::array<float, kLineSlots>;
    // A number on screen: where it started, how large it is and how far it rises from when.
    struct ShownText {
        eng::Handle<eng::GameObject> text;
        eng::Vec2 start, size;
        float rise = 0;
        double born = 0;
        // Its screen y at the frameCount frames from framesFrom on that it still shows: the first and
        // the last once a placement in that frame looks at it, the others (allFrames) once one needs them.
        std::array<float, kShownFrames> frames{};
        size_t frameCount = 0;
        bool allFrames = false;
        double framesFrom = std::numeric_limits<double>::quiet_NaN();
        // In how many frames it crosses a new number on each line, for the placement countedFor.
        LineCounts crossings{};
        uint64_t countedFor = 0;
    };

    // The start that keeps a new number clear of those still showing for as long as both show: the
    // spot itself when it is clear, else the nearest clear step aside, else the step that crosses
    // them for the shortest time.
    eng::Vec2 ClearStart(eng::Vec2 spot, eng::Vec2 size, float rise, double now);
    // A start ClearStart tries: how far aside, which of its columns (a quarter of a number's width
    // each) and which of its lines (half a number's height each).
    struct StartStep {
        eng::Vec2 offset;
        size_t column = 0;
        size_t line = 0;
    };
    // The steps for a number of that size, nearest first, and a line's height above the spot.
    const std::vector<StartStep>& StartSteps(eng::Vec2 size);
    static float LineStep(size_t line, eng::Vec2 size);
    // For each line, the frames in which the shown number and a new one starting on it cross, for
    // the new one's rise as _placement holds it.
    void CountCrossings(ShownText& s, const LineHeights& lineY, float tall);
    // The shown number's frames in this placement's frame, and its heights at the first and last.
    void FirstAndLastFrames(ShownText& s);
    // The rise's ease at the ages it was last asked for, kept by the frame of the rise nearest to
    // each: the ages asked for are nearly always the same few.
    struct Eased {
        float t = std::numeric_limits<float>::quiet_NaN();
        float eased = 0;
    };
    using EasedFrames = std::array<Eased, kShownFrames>;
    // How far a number of that rise has risen at that age, and where the shown one stands then.
    static float RiseAt(EasedFrames& kept, float rise, double age);
    float HeightAt(const ShownText& s, double time) { return s.start.y + RiseAt(_placement.eased, s.rise, time - s.born); }
    static constexpr size_t kKeptStepLists = 32;
    // What ClearStart works in, kept between numbers so that placing one allocates nothing.
    struct Placement {
        // The times of the frames from framesNow on, one frame apart as the shown numbers step.
        std::array<double, kShownFrames> times{};
        double framesNow = std::numeric_limits<double>::quiet_NaN();
        // How far a number of rise risenRise has risen at each of those frames.
        std::array<float, kShownFrames> risen{};
        float risenRise = std::numeric_limits<float>::quiet_NaN();
        // The ease at the ages of the shown numbers' frames.
        EasedFrames eased{};
        uint64_t placements = 0;  // placements so far, which tell the shown numbers' counts apart
        std::vector<std::pair<eng::Vec2, std::vector<StartStep>>> steps;
    };
    Placement _placement;
    // A number still rising, moved by LateUpdate: the frame time its rise has run, summed frame by
    // frame from the first frame end after it came. Kept apart from the shown ones, which stop
    // counting for placing once handed back, while a copy made active again goes on rising.
    struct RisingText {
        eng::Handle<eng::GameObject> text;
        eng::Vec2 start;
        float rise = 0;
        double rising = 0;
    };
    std::vector<RisingText> _risingTexts;
    // Their ages are sums of frame times, which differ in the last bits from the placement's, so
    // they keep their eases apart rather than replacing each other's.
    EasedFrames _risingEased{};

    // The look of the ghost: its tint, whose alpha is the "_FinalAlpha" the ghost fades from.
    struct GhostMaterial {
        eng::Color tint;
        float finalAlpha = 1;
    };

    eng::GameObject* SpawnText(const std::string& key, eng::Vec3 point, const std::string& content, bool onTop, float rise);
    Skill::HealthBar* SpawnBar(const std::string& key, IBuffable* target);
    eng::Camera* FindShakeCamera();
    // The bar's screen x, for a bar that stands for a live wall.
    static std::optional<float> BarScreenX(const eng::Handle<eng::GameObject>& bar);
    void PreparePool(const std::string& key, int capacity);
    // Drifts the ghost back from where the target faces, fades it and destroys it after time seconds,
    // counted from the spawn (afterFade false) or from the end of the fade.
    void FadeGhost(eng::GameObject& ghost, const eng::Transform& target, float time, bool afterFade);

    eng::Handle<eng::Canvas> _hud;
    std::vector<eng::Handle<eng::GameObject>> _enemyHealthBars;
    std::vector<SkillInfo> _loadedSkillPool;
    std::vector<ShownText> _shownTexts;
    std::vector<std::pair<std::string, std::shared_ptr<eng::AudioClip>>> _playerSoundCache;
    eng::Handle<eng::AudioSource> _playerAs;
    eng::Handle<eng::Camera> _shakeCamera;
    bool _canShake = false;
    std::optional<GhostMaterial> _coupDeGrace;
    std::shared_ptr<const nlohmann::json> _ghostHero;
};
