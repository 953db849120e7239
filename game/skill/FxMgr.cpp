#include "game/skill/FxMgr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Vibrator.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/assets/ResMgr.h"
#include "game/assets/ResPoolMgr.h"
#include "game/assets/SfxHolder.h"
#include "game/assets/SoundMgr.h"
#include "game/config/BuffInfo.h"
#include "game/config/ConfigMgr.h"
#include "game/config/MissileInfo.h"
#include "game/data/DataMgr.h"
#include "game/skill/ConfigRecordOf.h"
#include "game/skill/FxHolder.h"
#include "game/skill/HealthBar.h"
#include "game/skill/ImpulseSource.h"
#include "game/skill/SkillEnchantment.h"
#include "game/skill/SkillMissle.h"
#include "game/skill/SpriteGlyphText.h"
#include "game/util/UIExtend.h"

namespace {

// The combat skills a choice of three is drawn from (Acid Cloud twice, so it comes up more often).
constexpr int32_t kOfferedSkills[] = {2025, 2014, 2004, 1004, 2011, 2001, 2004};
constexpr size_t kSkillChoice = 3;
// The missile whose warning marker the arrow preparation loads.
constexpr int32_t kArrowMissile = 200;
// Enemy bars lean a little, like the walls' signs.
constexpr float kEnemyBarTilt = -8;
constexpr eng::Vec3 kPlayerBarOffset{0, 1.6f, 0};
// A ghost drifts this far back from where its target faces, and fades out over the first second.
constexpr float kGhostDrift = 1.2f;
constexpr float kGhostDriftSeconds = 1.6f;
constexpr float kGhostFadeSeconds = 1;
// Numbers rise over most of their second, so the rise is over before the copy goes back.
constexpr float kTextRiseSeconds = 0.85f;
constexpr eng::Ease kTextRiseEase = eng::Ease::OutCubic;
// Numbers that might cross are compared once a frame.
constexpr double kTextFrame = 1.0 / 30;

FrameWork::ResPoolMgr& Pools() { return FrameWork::ResPoolMgr::Instance(); }
eng::Engine& Engine() { return eng::Engine::Get(); }

eng::Vec3 RandomInsideUnitSphere() {
    eng::Random& random = Engine().random();
    for (;;) {
        eng::Vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
}

// Hands a copy back after seconds, unless something else has destroyed it meanwhile.
void DespawnAfter(eng::GameObject& obj, double seconds) {
    eng::Handle<eng::GameObject> spawned(&obj);
    Engine().scheduler().After(seconds, [spawned] {
        eng::GameObject* o = spawned.get();
        if (!o || o->destroyed()) return;
        o->SetActive(false);
        Pools().Despawn(o);
    });
}

void HandBack(eng::GameObject* done) { Pools().Despawn(done); }

template <class T>
const T* Row(int32_t id, const char* table) {
    const T* row = Skill::ConfigRecordOf<T>(table, id);
    if (!row) eng::log::Error(std::string(table) + " has no row " + std::to_string(id));
    return row;
}

// Where a transform faces along the line: templates face +x, a negative x scale mirrors them.
eng::Vec3 Forward(const eng::Transform& t) { return {t.lossyScale().x < 0 ? -1.0f : 1.0f, 0, 0}; }

}  // namespace

void FxMgr::PreparePool(const std::string& key, int capacity) {
    // Skills share effects (a wave's template is also its spell): each pool is prepared once.
    if (!key.empty() && !Pools().HasPool(key)) Pools().InitPool(key, capacity);
}

void FxMgr::TryLoadAll() {
    PreparePool(_criticalDamagePath, 5);
    PreparePool(_normalDamagePath, 5);
    PreparePool("Fx_Skill_Arrow", 5);
    PreparePool(NORMAL_ATTACK_SHAKER, 1);
    PreparePool(PLAYER_ATK_SFX, 5);
    _playerSoundCache.clear();
    const FrameWork::ConfigTable* actions = FrameWork::ConfigMgr::Instance().getTable("ActionConfig");
    if (!actions) return;
    eng::Handle<FxMgr> self(this);
    for (const auto& [key, row] : *actions) {
        FrameWork::ResMgr::Instance().LoadAssetsAsync<eng::AudioAsset>(key, [self, key](const eng::AudioAsset& asset) {
            FxMgr* mgr = self.get();
            if (!mgr) return;
            auto clip = Engine().audio().LoadClip(key, asset.file);
            if (clip) mgr->_playerSoundCache.emplace_back(key, std::move(clip));
        });
    }
}

void FxMgr::LoadResAsync_HPBars() {
    PreparePool(_playerHpBar, 1);
    PreparePool(_enemyHpBar, 5);
}

void FxMgr::LoadResAsync_SkillMissle(int32_t missleId) {
    const auto missile = Row<MissileInfo>(missleId, MISSLIE_CONFIG_TABLE);
    if (!missile) return;
    PreparePool(missile->HitEffect, 5);
    PreparePool(missile->MissilePrefab, 5);
}

void FxMgr::LoadResAsync_Buff(int32_t buffId) {
    if (const auto buff = Row<BuffInfo>(buffId, BUFF_TABLE)) PreparePool(buff->BuffSpell, 1);
}

void FxMgr::LoadResAsync_SkillEnchantment(int32_t buffId) { LoadResAsync_Buff(buffId); }

void FxMgr::LoadResAsync_Skill(int32_t skillId) {
    if (const auto skill = Row<SkillInfo>(skillId, SKILL_TABLE)) PreparePool(skill->SpellEffect, 1);
}

void FxMgr::LoadResAsync_WarningArrow() {
    if (const auto missile = Row<MissileInfo>(kArrowMissile, MISSLIE_CONFIG_TABLE)) PreparePool(missile->Warning, 1);
}

eng::Canvas* FxMgr::TryCreateHudLayer() {
    if (eng::Canvas* hud = _hud.get(); hud && !hud->gameObject().destroyed()) return hud;
    eng::World& world = Engine().world();
    if (!world.FindWithTag("MainCamera"))
        if (eng::Camera* camera = eng::Camera::main(world)) camera->gameObject().SetTag("MainCamera");
    eng::GameObject* layer = world.CreateObject(kHudName);
    layer->transform().EnsureRect();
    eng::Canvas* canvas = layer->AddComponent<eng::Canvas>();
    canvas->sortingOrder = -1;
    _hud = canvas;
    return canvas;
}

std::string FxMgr::GetNormalText(std::string_view content) { return SpriteGlyphText::Format(content, NORMAL_REPLACE); }

eng::GameObject* FxMgr::SpawnText(const std::string& key, eng::Vec3 point, const std::string& content, bool onTop,
                                  float rise) {
    eng::Canvas* hud = TryCreateHudLayer();
    eng::GameObject* text = Pools().Spawn(key);
    if (!text) return nullptr;
    eng::Transform& t = text->transform();
    t.SetParent(&hud->transform(), false);
    // The newest critical number is drawn over everything, normal ones under the rest.
    if (onTop)
        t.SetAsLastSibling();
    else
        t.SetAsFirstSibling();
    eng::Vec2 size = t.EnsureRect().sizeDelta;
    if (auto* label = text->GetComponentInChildren<eng::RichLabel>(true)) {
        label->SetText(GetNormalText(content));
        // Every glyph is as tall as the font and glyphAspect times as wide.
        size = {static_cast<float>(label->runs().size()) * label->style.size * label->glyphAspect, label->style.size};
    }
    eng::RectData& rect = t.EnsureRect();
    // Screen points count from the bottom-left corner.
    rect.anchorMin = rect.anchorMax = {0, 0};
    if (eng::Camera* camera = eng::Camera::main(Engine().world())) rect.anchoredPosition = camera->WorldToScreenPoint(point);
    const double now = Engine().time().time();
    rect.anchoredPosition = ClearStart(rect.anchoredPosition, size, rise, now);
    ShownText& shown = _shownTexts.emplace_back();
    shown.text = text;
    shown.start = rect.anchoredPosition;
    shown.size = size;
    shown.rise = rise;
    shown.born = now;
    _risingTexts.push_back({text, shown.start, rise});
    text->SetActive(true);
    DespawnAfter(*text, kDamageTextSeconds);
    return text;
}

void FxMgr::LateUpdate() {
    // One pass over the few numbers rising instead of a tween each. In spawn order, so that where a
    // copy went back early and came out again as a newer number, the newer one's place is the last
    // written.
    const double step = std::max(Engine().time().deltaTime(), 0.0f);
    size_t kept = 0;
    for (size_t i = 0; i < _risingTexts.size(); ++i) {
        RisingText& r = _risingTexts[i];
        eng::GameObject* o = r.text.get();
        if (!o) continue;
        r.rising += step;
        // Past the end the ease is exactly 1, so the number stops at exactly its full rise.
        o->transform().EnsureRect().anchoredPosition = {r.start.x, r.start.y + RiseAt(_risingEased, r.rise, r.rising)};
        if (r.rising >= kTextRiseSeconds) continue;
        if (kept != i) _risingTexts[kept] = std::move(r);
        ++kept;
    }
    _risingTexts.resize(kept);
}

inline float FxMgr::RiseAt(EasedFrames& kept, float rise, double age) {
    constexpr float kRiseFrames = static_cast<float>(kTextRiseSeconds / kTextFrame);
    static_assert(kRiseFrames + 1 < kShownFrames, "a rise's frames fit the eased values kept");
    const float t = std::clamp(static_cast<float>(age / kTextRiseSeconds), 0.0f, 1.0f);
    Eased& at = kept[t >= 0 ? static_cast<uint32_t>(t * kRiseFrames + 0.5f) : 0];
    if (at.t != t) at = {t, eng::Evaluate(kTextRiseEase, t)};
    return rise * at.eased;
}

eng::Vec2 FxMgr::ClearStart(eng::Vec2 spot, eng::Vec2 size, float rise, double now) {
    static_assert(kDamageTextSeconds / kTextFrame + 2 <= kShownFrames, "a number's frames fit its buffer");
    std::erase_if(_shownTexts, [now](const ShownText& s) {
        const eng::GameObject* o = s.text.get();
        return !o || !o->activeSelf() || now - s.born >= kDamageTextSeconds;
    });
    if (_shownTexts.empty()) return spot;
    // Both rise, the newer one faster at first: a start clear now may be caught up with later, so
    // each frame of the time they show together is checked. A start's height is one of a few lines,
    // and how often a shown number crosses a line does not depend on how far aside the start is, so
    // it is counted once per number and line.
    constexpr size_t kColumns = 2 * kTextSpreadSteps + 1;
    // Several numbers often come in one frame: the frames ahead, and how far a new one has risen at
    // them, are shared by the placements of that frame (and that rise).
    if (_placement.framesNow != now || _placement.risenRise != rise) {
        if (_placement.framesNow != now) {
            double t = now;
            for (double& at : _placement.times) {
                at = t;
                t += kTextFrame;
            }
        }
        _placement.framesNow = now;
        _placement.risenRise = rise;
        for (size_t n = 0; n < kShownFrames; ++n) _placement.risen[n] = RiseAt(_placement.eased, rise, _placement.times[n] - now);
    }
    const uint64_t placement = ++_placement.placements;
    LineHeights lineY;
    for (size_t line = 0; line < kLines; ++line) lineY[line] = spot.y + LineStep(line, size);
    lineY[kLines] = std::numeric_limits<float>::quiet_NaN();  // crosses nothing
    // Every line of a column starts at the same x, so which numbers stand beside it, and how often
    // they cross each of its lines, is found once per column, when one of its steps is first tried.
    // A shown number's crossings are counted when a column first needs them.
    std::array<LineCounts, kColumns> columns;
    std::array<bool, kColumns> listed{};
    const StartStep* best = nullptr;
    int fewest = std::numeric_limits<int>::max();
    for (const StartStep& step : StartSteps(size)) {
        LineCounts& column = columns[step.column];
        if (!listed[step.column]) {
            listed[step.column] = true;
            column = {};
            const float x = spot.x + step.offset.x;
            for (ShownText& s : _shownTexts) {
                if (std::abs(s.start.x - x) * 2 >= s.size.x + size.x) continue;
                if (s.countedFor != placement) {
                    if (s.framesFrom != now) FirstAndLastFrames(s);
                    CountCrossings(s, lineY, s.size.y + size.y);
                    s.countedFor = placement;
                }
                for (size_t line = 0; line < kLineSlots; ++line) column[line] += s.crossings[line];
            }
        }
        const int frames = column[step.line];
        if (frames >= fewest) continue;
        best = &step;
        fewest = frames;
        if (frames == 0) break;
    }
    return best ? eng::Vec2{spot.x + best->offset.x, spot.y + best->offset.y} : spot;
}

void FxMgr::FirstAndLastFrames(ShownText& s) {
    const double gone = s.born + kDamageTextSeconds;
    const std::array<double, kShownFrames>& times = _placement.times;
    const size_t count = static_cast<size_t>(
        std::partition_point(times.begin(), times.end(), [gone](double t) { return t < gone; }) - times.begin());
    s.frameCount = count;
    s.framesFrom = _placement.framesNow;
    s.allFrames = count <= 2;
    if (count == 0) return;
    s.frames[0] = HeightAt(s, times[0]);
    s.frames[count - 1] = HeightAt(s, times[count - 1]);
}

void FxMgr::CountCrossings(ShownText& s, const LineHeights& lineY, float tall) {
    static_assert(kTextRise > 0 && kCriticalTextRise > 0, "placing counts on numbers going up");
    s.crossings = {};
    const size_t count = s.frameCount;
    if (count == 0) return;
    const std::array<float, kShownFrames>& up = _placement.risen;
    // Numbers only rise as their frames go by, and rounding keeps the order of what it rounds: one
    // that stays clear above the highest line, or below the lowest, for the whole second crosses none.
    const auto [lowestLine, highestLine] = std::minmax_element(lineY.begin(), lineY.begin() + kLines);
    if ((s.frames[0] - (*highestLine + up[count - 1])) * 2 >= tall) return;
    if ((s.frames[count - 1] - (*lowestLine + up[0])) * 2 <= -tall) return;
    if (!s.allFrames) {
        for (size_t n = 1; n + 1 < count; ++n) s.frames[n] = HeightAt(s, _placement.times[n]);
        s.allFrames = true;
    }
    // Counted apart from the number and by halves, so that the counts can stay in registers.
    LineCounts counts{};
    constexpr size_t kHalf = kLineSlots / 2;
    for (size_t n = 0; n < count; ++n) {
        const float y = s.frames[n], risen = up[n];
        for (size_t line = 0; line < kHalf; ++line) counts[line] += std::abs(y - (lineY[line] + risen)) * 2 < tall;
        for (size_t line = kHalf; line < kLineSlots; ++line) counts[line] += std::abs(y - (lineY[line] + risen)) * 2 < tall;
    }
    s.crossings = counts;
}

float FxMgr::LineStep(size_t line, eng::Vec2 size) {
    return static_cast<float>(static_cast<int>(line) - kTextSpreadLines) * 0.5f * size.y;
}

const std::vector<FxMgr::StartStep>& FxMgr::StartSteps(eng::Vec2 size) {
    for (const auto& [known, steps] : _placement.steps)
        if (known.x == size.x && known.y == size.y) return steps;
    // Numbers come in a handful of sizes (their glyph counts); anything past that is not worth keeping.
    if (_placement.steps.size() >= kKeptStepLists) _placement.steps.clear();
    // Steps sideways and, by half a line, up and down, nearest first.
    std::vector<StartStep> steps;
    for (int across = -kTextSpreadSteps; across <= kTextSpreadSteps; ++across)
        for (size_t line = 0; line < 2 * kTextSpreadLines + 1; ++line)
            steps.push_back({{static_cast<float>(across) * kTextSpreadStep * size.x, LineStep(line, size)},
                             static_cast<size_t>(across + kTextSpreadSteps), line});
    std::stable_sort(steps.begin(), steps.end(), [](const StartStep& a, const StartStep& b) {
        return a.offset.x * a.offset.x + a.offset.y * a.offset.y < b.offset.x * b.offset.x + b.offset.y * b.offset.y;
    });
    return _placement.steps.emplace_back(size, std::move(steps)).second;
}

eng::GameObject* FxMgr::Spawn_DamageText(eng::Vec3 worldPos, const std::string& content, bool isCritical) {
    const eng::Vec3 point = worldPos + RandomInsideUnitSphere() * 0.5f;
    if (!isCritical) return SpawnText(_normalDamagePath, point, content, false, kTextRise);
    const eng::Vec3 offset{kCriticalOffset, kCriticalOffset, kCriticalOffset};
    return SpawnText(_criticalDamagePath, point + offset, content, true, kCriticalTextRise);
}

eng::GameObject* FxMgr::Spawn_DamageText(const eng::GameObject& at, const std::string& content, bool isCritical) {
    return Spawn_DamageText(at.transform().position(), content, isCritical);
}

eng::GameObject* FxMgr::Spawn_HealText(eng::Vec3 worldPos, const std::string& content) {
    return SpawnText(_normalDamagePath, worldPos + RandomInsideUnitSphere() * 0.5f, content, false, kTextRise);
}

Skill::HealthBar* FxMgr::SpawnBar(const std::string& key, IBuffable* target) {
    eng::Canvas* hud = TryCreateHudLayer();
    eng::GameObject* obj = Pools().Spawn(key);
    if (!obj) return nullptr;
    auto* bar = obj->GetComponent<Skill::HealthBar>();
    if (!bar) {
        eng::log::Error("template " + key + " has no HealthBar: no bar shown");
        Pools().Despawn(obj);
        return nullptr;
    }
    bar->OnEmptyHandler = HandBack;
    bar->ResetBar();
    bar->Target = target;
    bar->Root = obj;
    obj->transform().SetParent(&hud->transform(), false);
    return bar;
}

Skill::HealthBar* FxMgr::Spawn_Hpbar_Enemy(IBuffable* enemy) {
    Skill::HealthBar* bar = SpawnBar(_enemyHpBar, enemy);
    if (!bar) return nullptr;
    eng::GameObject* obj = &bar->gameObject();
    UIExtend::setLocalRotationZ(&obj->transform(), kEnemyBarTilt);
    // Placed at once where its wall stands (if the wall is already drawn), so no frame shows the
    // bar where it stood for the wall before.
    bar->UpdatePosition();
    obj->SetActive(true);
    if (enemy && std::ranges::none_of(_enemyHealthBars, [obj](const auto& listed) { return listed.get() == obj; }))
        _enemyHealthBars.emplace_back(obj);
    return bar;
}

Skill::HealthBar* FxMgr::Spawn_Hpbar_Player(IBuffable* player) {
    Skill::HealthBar* bar = SpawnBar(_playerHpBar, player);
    if (!bar) return nullptr;
    bar->WorldOffset = kPlayerBarOffset;
    bar->UpdatePosition();
    bar->gameObject().SetActive(true);
    return bar;
}

std::optional<float> FxMgr::BarScreenX(const eng::Handle<eng::GameObject>& listed) {
    // Bars stay listed after they went back to their pool; those stand for no wall.
    eng::GameObject* obj = listed.get();
    if (!obj || !obj->activeInHierarchy()) return std::nullopt;
    auto* bar = obj->GetComponent<Skill::HealthBar>();
    if (!bar || !bar->Target) return std::nullopt;
    return eng::UiLayout::WorldPosition(obj->transform()).x;
}

bool FxMgr::HasEnemyInLeft() const {
    return std::ranges::any_of(_enemyHealthBars, [](const auto& bar) {
        const std::optional<float> x = BarScreenX(bar);
        return x && *x < 0;
    });
}

bool FxMgr::HasEnemyInRight() const {
    return std::ranges::any_of(_enemyHealthBars, [](const auto& bar) {
        const std::optional<float> x = BarScreenX(bar);
        return x && *x > eng::Camera::kScreenWidth;
    });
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
    Skill::FxHolder* holder = fx->GetOrAddComponent<Skill::FxHolder>();
    holder->Duration = duration;
    holder->OnStartDispear = nullptr;
    holder->OnEndDispearHandler = HandBack;
    holder->FollowTarget.reset();
    holder->OnSpawn();
    return holder;
}

Skill::SkillMissle* FxMgr::Spawn_SkillMissle(int32_t missleId) {
    const auto missile = Row<MissileInfo>(missleId, MISSLIE_CONFIG_TABLE);
    if (!missile) return nullptr;
    Skill::SkillMissle* spawned = Spawn_SkillMissle(missile->MissilePrefab);
    if (spawned) spawned->ConfigInfo = *missile;
    return spawned;
}

Skill::SkillMissle* FxMgr::Spawn_SkillMissle(const std::string& missleName) {
    eng::GameObject* fx = SpawnFx(missleName);
    if (!fx) return nullptr;
    auto* missile = fx->GetOrAddComponent<Skill::SkillMissle>();
    missile->OnDeSpawn = [](Skill::SkillMissle& done) { HandBack(&done.gameObject()); };
    return missile;
}

Skill::FxHolder* FxMgr::Spawn_SkillMissleHit(const std::string& hitName) {
    eng::GameObject* fx = SpawnFx(hitName);
    if (!fx) return nullptr;
    Skill::FxHolder* holder = fx->GetOrAddComponent<Skill::FxHolder>();
    holder->OnStartDispear = nullptr;
    holder->OnEndDispearHandler = HandBack;
    holder->Duration = kMissleHitSeconds;
    holder->FollowTarget.reset();
    holder->ActiveFx();
    return holder;
}

Skill::SkillEnchantment* FxMgr::Spawn_SkillEnchantment(const std::string& fixName) {
    eng::GameObject* fx = SpawnFx(fixName);
    if (!fx) return nullptr;
    auto* enchantment = fx->GetOrAddComponent<Skill::SkillEnchantment>();
    enchantment->OnEndDispearHandler = HandBack;
    return enchantment;
}

Skill::FxHolder* FxMgr::Spawn_ArrowWarning(int32_t missleId, eng::GameObject* anchor) {
    const auto missile = Row<MissileInfo>(missleId, MISSLIE_CONFIG_TABLE);
    if (!missile) return nullptr;
    eng::GameObject* fx = SpawnFx(missile->Warning);
    if (!fx) return nullptr;
    Skill::FxHolder* holder = fx->GetOrAddComponent<Skill::FxHolder>();
    // The marker goes as soon as it starts to fade: the missile has come.
    holder->OnStartDispear = HandBack;
    holder->OnEndDispearHandler = nullptr;
    if (missile->FindSpeed > 0) {
        holder->FollowTarget = anchor;
        holder->FollowSpeed = static_cast<float>(missile->FindSpeed);
        holder->Duration = Skill::FxHolder::kUnlimited;
    } else {
        holder->FollowTarget.reset();
        if (anchor) fx->transform().SetPosition(anchor->transform().position());
        holder->Duration = static_cast<float>(missile->Delay) * 0.001f;
    }
    holder->OnSpawn();
    return holder;
}

bool FxMgr::CanShake() const { return DataMgr::Instance().getVibrate(); }

eng::Camera* FxMgr::FindShakeCamera() {
    // Found once and kept; a scene change takes the camera, and the next shake finds the new one.
    if (!_shakeCamera) _shakeCamera = eng::Camera::main(Engine().world());
    return _shakeCamera.get();
}

void FxMgr::Spawn_Shaker_NormalAttack(eng::Vec3 worldPos) {
    if (!CanShake()) return;
    Engine().vibrator().Vibrate();
    if (!FindShakeCamera()) return;
    eng::GameObject* shaker = Pools().Spawn(NORMAL_ATTACK_SHAKER);
    if (!shaker) return;
    shaker->SetActive(true);
    if (auto* impulse = shaker->GetComponent<Skill::ImpulseSource>()) {
        shaker->transform().SetPosition(worldPos);
        impulse->GenerateImpulse();
    }
    DespawnAfter(*shaker, kShakerSeconds);
}

bool FxMgr::HasAttackSound(const std::string& animName) const {
    return std::ranges::any_of(_playerSoundCache, [&](const auto& entry) { return entry.first == animName; });
}

void FxMgr::Spawn_PlayerAtkSfx(const std::string& animName) {
    if (const FrameWork::SoundMgr* sound = FrameWork::SoundMgr::Existing(); sound && !sound->SoundOn()) return;
    auto it = std::ranges::find_if(_playerSoundCache, [&](const auto& entry) { return entry.first == animName; });
    if (it == _playerSoundCache.end()) {
        eng::log::Error("animName " + animName + " Cant Found");
        return;
    }
    eng::GameObject* emitter = Pools().Spawn(PLAYER_ATK_SFX);
    if (!emitter) return;
    emitter->SetActive(true);
    auto* holder = emitter->GetOrAddComponent<SfxHolder>();
    holder->OnSoundStop = HandBack;
    holder->Play(it->second, false);
}

void FxMgr::AddPlayerAudioSource(eng::GameObject* view) {
    if (!view) return;
    auto* source = view->GetComponent<eng::AudioSource>();
    if (!source) {
        source = view->AddComponent<eng::AudioSource>();
        source->SetBackend(&Engine().audio());
    }
    _playerAs = source;
}

std::vector<SkillInfo> FxMgr::GetRandomSkill() {
    if (_loadedSkillPool.empty())
        for (int32_t id : kOfferedSkills) _loadedSkillPool.push_back(GetSkillInfo(id));
    std::vector<std::pair<float, const SkillInfo*>> keyed;
    for (const SkillInfo& skill : _loadedSkillPool) keyed.emplace_back(Engine().random().Value(), &skill);
    std::ranges::sort(keyed, {}, &std::pair<float, const SkillInfo*>::first);
    std::vector<SkillInfo> chosen;
    for (size_t i = 0; i < std::min(kSkillChoice, keyed.size()); ++i) chosen.push_back(*keyed[i].second);
    return chosen;
}

SkillInfo FxMgr::GetSkillInfo(int32_t skillId) const {
    return FrameWork::ConfigMgr::DicToObject<SkillInfo>(FrameWork::ConfigMgr::Instance().getLine(skillId, SKILL_TABLE));
}

void FxMgr::LoadResAsync_CoupDeGrace() {
    eng::Handle<FxMgr> self(this);
    FrameWork::ResMgr& res = FrameWork::ResMgr::Instance();
    // One after the other, as the ghost needs both.
    res.LoadAssetsAsync<eng::ObjectTemplate>(_ghostMaterialPath, [self](const eng::ObjectTemplate& look) {
        FxMgr* mgr = self.get();
        if (!mgr) return;
        std::optional<std::string> colour;
        if (const auto components = look.json->find("components"); components != look.json->end() && components->is_array())
            for (const auto& component : *components)
                if (component.value("type", "") == "SpriteRenderer") colour = component.value("color", "#FFFFFFFF");
        if (!colour) {
            eng::log::Error("ghost look " + look.key + " has no SpriteRenderer colour: no ghosts");
            return;
        }
        const eng::Color tint = eng::Color::Hex(*colour);
        mgr->_coupDeGrace = GhostMaterial{tint.WithAlpha(255), static_cast<float>(tint.a) / 255.0f};
        FrameWork::ResMgr::Instance().LoadAssetsAsync<eng::ObjectTemplate>(mgr->_ghostHeroPath, [self](const eng::ObjectTemplate& ghost) {
            if (FxMgr* m = self.get()) m->_ghostHero = ghost.json;
        });
    });
}

void FxMgr::FadeGhost(eng::GameObject& ghost, const eng::Transform& target, float time, bool afterFade) {
    eng::TweenManager& tweens = Engine().tweens();
    eng::Transform& t = ghost.transform();
    tweens.LocalMove(t, t.localPosition() + Forward(target) * -kGhostDrift, kGhostDriftSeconds).SetEase(eng::Ease::OutQuart);
    std::vector<eng::Handle<eng::SpriteRenderer>> sprites;
    std::vector<eng::SpriteRenderer*> found;
    ghost.GetComponentsInChildren(found, true);
    std::vector<float> alphas;
    for (eng::SpriteRenderer* sprite : found) {
        sprites.emplace_back(sprite);
        alphas.push_back(sprite->color.a);
    }
    eng::Handle<eng::GameObject> self(&ghost);
    auto fade = tweens.Value(1, 0, kGhostFadeSeconds, [sprites, alphas](float share) {
        for (size_t i = 0; i < sprites.size(); ++i)
            if (eng::SpriteRenderer* s = sprites[i].get()) s->color.a = static_cast<uint8_t>(alphas[i] * share + 0.5f);
    });
    fade.SetEase(eng::Ease::Linear).SetLink(ghost);
    auto destroy = [self, time] {
        eng::GameObject* g = self.get();
        if (!g) return;
        Engine().scheduler().After(time, [self] {
            if (eng::GameObject* gone = self.get()) gone->world().Destroy(gone);
        }).AddTo(*g);
    };
    if (afterFade)
        fade.OnComplete(destroy);
    else
        destroy();
}

eng::GameObject* FxMgr::Spawn_CoupDeGrace(const eng::GameObject& target, float time) {
    if (!_coupDeGrace) return nullptr;
    std::vector<eng::SpriteRenderer*> parts;
    target.GetComponentsInChildren(parts);
    eng::World& world = Engine().world();
    eng::GameObject* ghost = world.CreateObject("CoupDeGrace");
    // Every drawn part frozen where it stands this frame, in the ghost's tint.
    for (const eng::SpriteRenderer* part : parts) {
        const eng::Transform& from = part->transform();
        eng::GameObject* copy = world.CreateObject(part->gameObject().name());
        copy->transform().SetParent(&ghost->transform(), false);
        copy->transform().SetLocalPosition(from.position());
        copy->transform().SetLocalRotation(from.rotation());
        copy->transform().SetLocalScale(from.lossyScale());
        auto* sprite = copy->AddComponent<eng::SpriteRenderer>();
        sprite->sprite = part->sprite;
        sprite->size = part->size;
        sprite->pivot = part->pivot;
        sprite->flipX = part->flipX;
        sprite->sortingOrder = part->sortingOrder;
        const float alpha = _coupDeGrace->finalAlpha * static_cast<float>(part->color.a);
        sprite->color = _coupDeGrace->tint.WithAlpha(static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f)));
    }
    FadeGhost(*ghost, target.transform(), time, true);
    return ghost;
}

eng::GameObject* FxMgr::Spawn_CoupDeGrace_Sampled(const eng::GameObject& target, float time) {
    if (!_ghostHero) return nullptr;
    eng::GameObject* ghost = Engine().world().Instantiate(_ghostHero);
    if (!ghost) return nullptr;
    ghost->transform().SetPosition(target.transform().position());
    ghost->transform().SetLocalRotation(target.transform().rotation());
    ghost->transform().SetLocalScale(target.transform().lossyScale());
    FadeGhost(*ghost, target.transform(), time, false);
    return ghost;
}

void FxMgr::Dispose() {
    _enemyHealthBars.clear();
    _loadedSkillPool.clear();
    SingletonComponent<FxMgr>::Dispose();
}
