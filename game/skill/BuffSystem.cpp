#include "game/skill/BuffSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RecentResults.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/config/GlobalData.h"
#include "game/data/LargeNumberModel.h"
#include "game/skill/FxHolder.h"
#include "game/skill/FxMgr.h"

namespace Skill {

namespace {

// A buff's effect follows its holder for this long; a lasting buff restarts it when reapplied.
constexpr float kBuffFxSeconds = 5;
// Numbers float up from a unit above the holder.
constexpr eng::Vec3 kTextRaise{0, 1, 0};

// Per ten thousand of the attribute, in single precision, to the nearest integer (halves to even).
int32_t Share(int32_t perTenThousand, int32_t attribute) {
    const float value = static_cast<float>(perTenThousand) * 0.0001f * static_cast<float>(attribute);
    return static_cast<int32_t>(std::nearbyint(value));
}

eng::Vec3 TextPoint(const IBuffable& holder) {
    const eng::GameObject* self = holder.SelfThis();
    return (self ? self->transform().position() : eng::Vec3{}) + kTextRaise;
}

// In the player's notation, like every other number shown.
std::string Amount(int32_t value, int32_t unit) {
    const std::string suffix = unit != 0 ? GlobalData::GetUnitAbbreviation(unit) : std::string();
    return LargeNumberModel::WithUnit({static_cast<float>(value), suffix, unit}, std::to_string(value));
}

// The line a buff's start or renewal logs. A burn renews with every hit of the cloud and a fist
// with each of its waves, always from the same few rows: the last few lines are kept with what
// made them.
const std::string& DurationLine(int32_t duration, int32_t rate) {
    static eng::RecentResults<std::pair<int32_t, int32_t>, std::string> kept;
    return kept.Get(std::pair{duration, rate}, [&] {
        char line[96];
        std::snprintf(line, sizeof line, "持续时间 %gs  触发间隔%gs", static_cast<double>(static_cast<float>(duration) * 0.001f),
                      static_cast<double>(static_cast<float>(rate) * 0.001f));
        return std::string(line);
    });
}

}  // namespace

void BuffSystem::AddTo(IBuffable& affector, BuffEntity buffEntity) {
    std::vector<BuffEntity>& kept = affector.BuffEntities();
    auto same = std::ranges::find_if(kept, [&](const BuffEntity& b) { return b.ConfigInfo->Id == buffEntity.ConfigInfo->Id; });
    if (same != kept.end()) {
        // A repeated buff only lasts longer: its ticks and effect go on as they were.
        ++same->Heap;
        ResetDuration(*same);
        return;
    }
    TryAddFx(buffEntity, affector);
    if (TryDamageOnce(buffEntity, affector)) return;
    buffEntity.hasFirstShot = true;
    ResetDuration(buffEntity);
    // The holder's list may be the one a tick of the same holder is walking: append after the work.
    affector.BuffEntities().push_back(std::move(buffEntity));
}

void BuffSystem::TryAddFx(BuffEntity& buff, IBuffable& holder) {
    if (FxHolder* fx = buff.fxHolder.get()) {
        fx->ActiveFx();
        return;
    }
    if (buff.ConfigInfo->BuffSpell.empty()) return;
    FxHolder* fx = FxMgr::Instance().Spawn_Fx(buff.ConfigInfo->BuffSpell, kBuffFxSeconds);
    if (!fx) return;
    fx->FollowTarget = holder.SelfThis();
    fx->FollowSpeed = 0;
    if (eng::GameObject* self = holder.SelfThis()) fx->transform().SetPosition(self->transform().position());
    buff.fxHolder = fx;
}

bool BuffSystem::TryDamageOnce(BuffEntity& buff, IBuffable& holder) {
    const std::string& type = buff.ConfigInfo->EffectType;
    if (type == BUFF_TYPE_Damage) {
        ShowDamage(buff, holder, DoDamage(buff, holder));
        return true;
    }
    if (type == BUFF_TYPE_Heal) {
        const int32_t healed = -DoHeal(buff, holder);
        FxMgr::Instance().Spawn_HealText(TextPoint(holder), Amount(healed, SourceUnit(*buff.ConfigInfo, buff.Caster.get(), holder)));
        return true;
    }
    return false;
}

bool BuffSystem::TryDamageDot(BuffEntity& buff, IBuffable& holder) {
    if (buff.ConfigInfo->EffectType != BUFF_TYPE_Dot) return false;
    ShowDamage(buff, holder, DoDamage(buff, holder));
    return true;
}

void BuffSystem::ShowDamage(const BuffEntity& buff, IBuffable& holder, int32_t damage) {
    // A holder that shows its own numbers gets a second one only for the critical look.
    if (holder.ShowsOwnDamageText() && !buff.hasCritical) return;
    const int32_t unit = SourceUnit(*buff.ConfigInfo, buff.Caster.get(), holder);
    FxMgr::Instance().Spawn_DamageText(TextPoint(holder), Amount(damage, unit), buff.hasCritical);
}

int32_t BuffSystem::DoDamage(BuffEntity& buff, IBuffable& holder) {
    IBuffable* source = buff.Caster.get();
    const int32_t attribute = GetSourceAttr(*buff.ConfigInfo, source, holder);
    const int32_t damage = std::max(0, Share(buff.ConfigInfo->EffectValPer, attribute) - holder.CurrentDefence());
    holder.ApplyDamage(static_cast<float>(damage), SourceUnit(*buff.ConfigInfo, source, holder));
    return damage;
}

int32_t BuffSystem::DoHeal(BuffEntity& buff, IBuffable& holder) {
    IBuffable* source = buff.Caster.get();
    const int32_t heal = Share(buff.ConfigInfo->EffectValPer, GetSourceAttr(*buff.ConfigInfo, source, holder));
    holder.ApplyDamage(static_cast<float>(-heal), SourceUnit(*buff.ConfigInfo, source, holder));
    eng::log::Info(" " + buff.ConfigInfo->Name + " 治疗 " + std::to_string(-heal) + " 伤害");
    return -heal;
}

void BuffSystem::ResetDuration(BuffEntity& buff) {
    buff.RestTime = static_cast<float>(buff.ConfigInfo->Duration) * 0.001f;
    buff.TriggerRate = static_cast<float>(buff.ConfigInfo->Rate) * 0.001f;
    eng::log::Info(DurationLine(buff.ConfigInfo->Duration, buff.ConfigInfo->Rate));
}

int32_t BuffSystem::GetSourceAttr(const BuffInfo& config, IBuffable* atker, IBuffable& atkee) {
    if (config.AttSource == 1) return atker ? GetAttr(config, *atker) : -1;
    if (config.AttSource == 2) return GetAttr(config, atkee);
    eng::log::Error("未取得任何属性");
    return -1;
}

int32_t BuffSystem::GetAttr(const BuffInfo& config, const IBuffable& getter) {
    if (config.AttSourceID == "Atk") return getter.CurrentAttack();
    if (config.AttSourceID == "HPMaxBattle") return static_cast<int32_t>(getter.BaseHitPoint());
    return -1;
}

int32_t BuffSystem::SourceUnit(const BuffInfo& config, IBuffable* atker, IBuffable& atkee) {
    if (config.AttSource == 1) return atker ? atker->CurrentUnit() : 0;
    if (config.AttSource == 2) return atkee.CurrentUnit();
    return 0;
}

void BuffSystem::OnTrick(BuffEntity& buff, IBuffable& holder) {
    switch (buff.ConfigInfo->Id) {
        case kAcidBurn:
        case kHeavenFist:
            TryDamageDot(buff, holder);
            return;
        default:
            return;
    }
}

void BuffSystem::UpdateBuff(IBuffable& buffable, float deltaTime) {
    std::vector<BuffEntity>& kept = buffable.BuffEntities();
    std::erase_if(kept, [&](BuffEntity& buff) {
        if (buff.RestTime >= 0) return false;
        buff.OnFinish(buffable);
        return true;
    });
    // By index: a tick may kill the holder, and what that sets off may reach the list.
    for (size_t i = 0; i < buffable.BuffEntities().size(); ++i) {
        BuffEntity& buff = buffable.BuffEntities()[i];
        buff.RestTime -= deltaTime;
        if (buff.trickTimer > buff.TriggerRate) {
            buff.trickTimer = 0;
            // The tick may reach the list; the reference above must not be used across it.
            OnTrick(buff, buffable);
        }
        buffable.BuffEntities()[i].trickTimer += deltaTime;
    }
}

void BuffSystem::PositiveRecycelBuffs(IBuffable& affector) {
    for (BuffEntity& buff : affector.BuffEntities())
        if (FxHolder* fx = buff.fxHolder.get(); fx && fx->OnEndDispearHandler) fx->OnEndDispearHandler(&fx->gameObject());
    affector.BuffEntities().clear();
}

}  // namespace Skill
