/*
 * Takes a pooled wall from setup through the blows to its death and back to an empty object. Setup
 * picks a model and fills enemyData, and the base Init then builds the view and the state machine
 * from it. A blow comes in through DoSkillHurt or ApplyDamage, shows its number, is converted to
 * the wall's unit, and either moves the cracks or reports the kill to CombatMgr and forces the
 * dead state. Once Dispose drops enemyData, attack, unit and hit points read as zero and the wall
 * counts as dead.
 */
#include "game/combat/Enemy.h"

#include <array>
#include <bit>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/assets/ComponentPool.h"
#include "game/combat/CombatMgr.h"
#include "game/combat/EnemyView.h"
#include "game/combat/fsm/FSMStateBorn.h"
#include "game/combat/fsm/FSMStateDead.h"
#include "game/combat/fsm/FSMStateHurt.h"
#include "game/combat/fsm/FSMStateID.h"
#include "game/combat/fsm/FSMStateIdle.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GlobalData.h"
#include "game/data/LargeNumberModel.h"
#include "game/skill/CasterImposter.h"
#include "game/skill/FxMgr.h"
#include "game/util/SceneExtend.h"

namespace {

// The number as a damage text shows it: shortest form, up to 7 significant digits.
std::string GeneralNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

// A few amounts come again and again (the hero's strike and his skills' hits, until a level is
// bought), so the last few texts are kept with everything they were made from: the amount, its
// unit, the notation and the tables the unit's name comes from.
const std::string& DamageText(float value, int32_t unit) {
    struct Made {
        // Compared as bits, so the match is exact and even a NaN finds its own entry, which a
        // float comparison would never do.
        uint32_t bits = 0;
        int32_t unit = 0;
        LargeNumberModel::Notation notation{};
        uint64_t tables = 0;
        std::string text;
    };
    // The returned reference points into these slots, so its text is replaced after four more
    // misses; use it at once or copy it.
    static std::array<std::optional<Made>, 4> kept;
    static size_t next = 0;
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const LargeNumberModel::Notation notation = LargeNumberModel::GetNotation();
    const uint64_t tables = FrameWork::ConfigMgr::generation();
    for (const std::optional<Made>& made : kept)
        if (made && made->bits == bits && made->unit == unit && made->notation == notation && made->tables == tables) return made->text;
    const std::string suffix = unit != 0 ? GlobalData::GetUnitAbbreviation(unit) : std::string();
    std::optional<Made>& made = kept[next];
    // Slots are overwritten in turn, 0, 1, 2, 3 and back to 0, however often an entry was hit.
    next = (next + 1) % kept.size();
    made = Made{bits, unit, notation, tables, LargeNumberModel::WithUnit({value, suffix, unit}, GeneralNumber(value))};
    return made->text;
}

// Both failures return an empty row, whose empty Prefab makes EnemyView::InitView stop before it
// spawns anything.
MonsterResInfo PickWall() {
    const std::vector<std::string>& walls = GlobalData::WallPrefabs();
    if (walls.empty()) {
        eng::log::Error("WallPrefabs lists no wall: the wall has no model");
        return {};
    }
    const std::string& key = walls[static_cast<size_t>(eng::Engine::Get().random().Range(0, static_cast<int>(walls.size())))];
    const FrameWork::ConfigRow* row = FrameWork::ConfigMgr::Instance().getLine(key, "MonsterRes");
    if (row) return FrameWork::ConfigMgr::DicToObject<MonsterResInfo>(*row);
    eng::log::Error("WallPrefabs names " + key + ", which has no row in the MonsterRes table: the wall has no model");
    return {};
}

}  // namespace

EnemyView* Enemy::view() const { return view_.get(); }

// Must run before the base Init, because InitView reads curPos, faceLeft and enemyData->resInfo.
void Enemy::Init(const MonsterInfo& monsterInfo, int32_t enemyLevel, eng::Vec3 position, bool isFaceLeft, Player* target) {
    Target = target;
    curPos = targetPos = position;
    faceLeft = isFaceLeft;
    enemyData = std::make_unique<EnemyData>();
    MonsterResInfo resInfo = PickWall();
    enemyData->ModelAsset = resInfo.Prefab;
    enemyData->InitInfo(monsterInfo, resInfo, enemyLevel);
    // Comes last, so the bar finds the hit points already filled in.
    FxMgr::Instance().Spawn_Hpbar_Enemy(this);
}

void Enemy::InitView() {
    EnemyView* made = FrameWork::ComponentPool<EnemyView>::Spawn();
    made->transform().SetParent(nullptr, false);
    SceneExtend::SetLocalRTS(&made->transform(), curPos, eng::Vec3{});
    // Stored before TurnLeft, which reaches the transform through view() and would otherwise set
    // no scale.
    view_ = made;
    TurnLeft(faceLeft);
    made->gameObject().SetName(std::to_string(GUID));
    made->InitView(enemyData->resInfo);
    objInScene = &made->gameObject();
}

void Enemy::InitFSM() {
    fsm = std::make_unique<FSMSystem<Fighter>>(this);
    fsm->AddState(FSMStateID::FSMStateIdle, std::make_unique<FSMStateIdle>(*fsm));
    fsm->AddState(FSMStateID::FSMStateHurt, std::make_unique<FSMStateHurt>(*fsm));
    fsm->AddState(FSMStateID::FSMStateBorn, std::make_unique<FSMStateBorn>(*fsm));
    fsm->AddState(FSMStateID::FSMStateDead, std::make_unique<FSMStateDead>(*fsm));
    fsm->ChangeState(FSMStateID::FSMStateBorn);
}

void Enemy::Update() {
    FSMUpdate();
    UpdateBuffs(eng::Engine::Get().time().deltaTime());
}

void Enemy::FSMUpdate() {
    if (fsm) fsm->OnUpdate();
}

void Enemy::Dispose() {
    // A recycled wall comes back with nothing on it.
    for (Skill::BuffEntity& buff : _buffEntities) buff.OnFinish(*this);
    _buffEntities.clear();
    _skillEntities.clear();
    // Dropped only after the buffs have finished, so their OnFinish still meets a wall with its
    // numbers.
    enemyData.reset();
    if (fsm) fsm->Dispose();
    fsm.reset();
    if (EnemyView* v = view()) v->Dispose();
    view_.reset();
    objInScene.reset();
    Target = nullptr;
    // Sets GUID to -1, which makes a target the hero still remembers stop matching.
    Fighter::Dispose();
}

// False means only that there was no attacker; a blow on a dying wall changes nothing and still
// returns true.
bool Enemy::DoSkillHurt(Fighter* attacker, const SkillInfo& /*skill*/) {
    if (!attacker) return false;
    ApplyDamage(attacker->GetATK(), attacker->GetUnit());
    return true;
}

void Enemy::ApplyDamage(float finalDamageValue, int32_t fightUnit) {
    // A burn still ticking on a falling wall shows nothing more.
    if (!enemyData || enemyData->IsDie) return;
    // Shows the amount in the attacker's unit, before the conversion below.
    FxMgr::Instance().Spawn_DamageText(curPos + eng::Vec3{0, 1, 0}, DamageText(finalDamageValue, fightUnit), false);

    float value = finalDamageValue;
    // At most one of the two loops runs, with a factor of 1000 per unit step: 500 in unit 1 is 0.5
    // for a wall in unit 2 and 500000 for one in unit 0.
    for (int32_t u = fightUnit; u < enemyData->Unit; ++u) value *= 0.001f;
    for (int32_t u = enemyData->Unit; u < fightUnit; ++u) value *= 1000.0f;

    EnemyData& data = *enemyData;
    // Strictly less, so a blow equal to the remaining hit points kills.
    if (value < data.HPNow) {
        data.HPNow -= value;
        const float r = data.HPNow / data.HPMax;
        // The last argument places the cracks: with 3 of 4 hit points left, r is 0.75 and the
        // share lost is 0.25. The view ignores r itself.
        if (EnemyView* v = view()) v->DoPlay("Hurt", false, r, 1 - r);
        fsm->ChangeState(FSMStateID::FSMStateHurt, false, GetHurtTime());
        return;
    }
    if (data.HPNow < 0 || data.IsDie) return;
    // Set before the kill is reported, so damage arriving during Remove stops at the check at the
    // top and the wall cannot be paid for twice.
    data.IsDie = true;
    data.HPNow -= value;
    CombatMgr::Instance().Remove(this);
    fsm->ChangeState(FSMStateID::FSMStateDead, true, 0);
}

void Enemy::DoAnimator(const std::string& clip, bool /*looping*/, float crossfade) {
    if (EnemyView* v = view()) v->DoPlay(clip, false, crossfade, 0);
}

void Enemy::TurnLeft(bool dir) {
    // The facing is only recorded; the scale is built from RightDir either way.
    faceLeft = dir;
    if (EnemyView* v = view()) v->transform().SetLocalScale(RightDir * GetScale());
}

std::shared_ptr<Skill::CasterImposter> Enemy::GetCloneData() const {
    // The casts drop the fraction, so an attack of 12.9 goes in as 12, still in the wall's unit.
    return std::make_shared<Skill::CasterImposter>(static_cast<int32_t>(GetATK()), static_cast<int32_t>(GetDEF()), GetUnit());
}
