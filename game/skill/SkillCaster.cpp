/*
 * Turns a fighter's learnt skills into buffs on whoever they reach. An active cast goes through
 * CastSkill: the archer shot takes it over when owned, otherwise a normal attack goes out, by
 * missile or at close range, and then the shockwaves. Passive skills come in through
 * UpdatePassiveSkills, which fires those that are due and runs the cooldowns down. Hits and heals
 * on both roads go through PutBuff to BuffSystem. Missiles and delayed effects land after the call
 * has returned, so their handlers keep handles and copied values instead of pointers into the
 * skill list.
 */
#include "game/skill/SkillCaster.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/config/ConfigMgr.h"
#include "game/config/MissileInfo.h"
#include "game/skill/BuffEntity.h"
#include "game/skill/BuffSystem.h"
#include "game/skill/CasterImposter.h"
#include "game/skill/FxHolder.h"
#include "game/skill/FxMgr.h"
#include "game/skill/IBuffable.h"
#include "game/skill/SkillEnchantment.h"
#include "game/skill/SkillMissle.h"

namespace Skill {

namespace {

// Here nullptr means that the receiver has left the scene, so it can be neither aimed at nor
// launched from.
const eng::Transform* Where(const ISkillReceiver& r) {
    const eng::GameObject* obj = r.SelfThis();
    return obj ? &obj->transform() : nullptr;
}

float DistanceSq(eng::Vec3 a, eng::Vec3 b) {
    const eng::Vec3 d = b - a;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Fighters face along the line: templates face +x, a negative x scale mirrors them.
eng::Vec3 Forward(const eng::Transform& t) { return {t.lossyScale().x < 0 ? -1.0f : 1.0f, 0, 0}; }

// The sign of the dot product decides. A mirrored caster at x 5 has forward -1, so a target at x 3
// gives -2 * -1 = 2 and is in front. Zero counts as in front, so a target straight above him can
// be hit.
bool InFront(const eng::Transform& caster, eng::Vec3 at) {
    const eng::Vec3 offset = at - caster.position();
    const eng::Vec3 forward = Forward(caster);
    return offset.x * forward.x + offset.y * forward.y + offset.z * forward.z >= 0;
}

// Keeps the order of the list. Pick runs only for receivers that are alive and still in the scene,
// so it needs no null check of its own.
template <class Pick>
ReceiverList Filter(const ReceiverList& receivers, Pick pick) {
    ReceiverList chosen;
    for (const auto& handle : receivers) {
        const ISkillReceiver* r = handle.get();
        const eng::Transform* t = r ? Where(*r) : nullptr;
        if (t && pick(*r, t->position())) chosen.push_back(handle);
    }
    return chosen;
}

// The pointer goes into the list itself and is good only until a skill is added or erased.
const SkillEntity* FirstOf(const std::vector<SkillEntity>& skills, int32_t type) {
    auto it = std::ranges::find_if(skills, [type](const SkillEntity& s) { return s.ConfigInfo.SkillType == type; });
    return it == skills.end() ? nullptr : &*it;
}

// An id from kFirstNonAttack up does not count even if its SkillChange is kProjectile, so only an
// attack skill can turn the normal attack into a missile.
const SkillEntity* Projectile(const std::vector<SkillEntity>& skills) {
    auto it = std::ranges::find_if(skills, [](const SkillEntity& s) {
        return s.ConfigInfo.Id < SkillCaster::kFirstNonAttack && s.ConfigInfo.SkillChange == SkillCaster::kProjectile;
    });
    return it == skills.end() ? nullptr : &*it;
}

// Puts a spawned missile where the caster stands, facing his way.
SkillMissle* LaunchFrom(SkillMissle* missile, const ISkillCaster& caster) {
    if (!missile) return nullptr;
    if (const eng::Transform* from = Where(caster)) {
        eng::Transform& t = missile->transform();
        t.SetPosition(from->position());
        t.SetLocalRotation(from->rotation());
        // Only the sign of the caster's scale is taken: at x scale -1.4 his missile gets -1,
        // mirrored but not enlarged.
        t.SetLocalScale({Forward(*from).x, 1, 1});
    }
    return missile;
}

// The battle cry stays due and does nothing: it is not even looked at.
bool PassiveDue(const SkillEntity& skill) {
    // The cooldown has to fall below zero; at exactly 0 the skill is not due yet.
    return SkillCaster::IsPassiveSkill(skill) && skill.ColdDown() < 0 && skill.ConfigInfo.Id != SkillCaster::kBattleCry;
}

}  // namespace

// The id must begin with a number, as std::stoi throws otherwise.
void SkillCaster::AddSkill(ISkillCaster& owner, const std::string& skillId) { AddSkill(owner, std::stoi(skillId)); }

void SkillCaster::AddSkill(ISkillCaster& owner, int32_t skillId) {
    std::vector<SkillEntity>& skills = owner.SkillEntities();
    if (std::ranges::any_of(skills, [skillId](const SkillEntity& s) { return s.ConfigInfo.Id == skillId; })) return;
    // Built before the list is touched: should the constructor throw, the owner keeps the attack
    // he had.
    SkillEntity learnt(skillId);
    // Ids below kFirstNonAttack are attacks, and learning one drops those held before. This has to
    // come before push_back, or the new skill would be erased along with them.
    if (skillId < kFirstNonAttack) std::erase_if(skills, [](const SkillEntity& s) { return s.ConfigInfo.Id < kFirstNonAttack; });
    skills.push_back(std::move(learnt));
    SkillEntity& skill = skills.back();
    if (skill.ConfigInfo.Trigger == kOnLearn) {
        DamageCollection collection;
        collection.Caster = &owner;
        collection.CurrentSkill = &skill;
        CastSkillImmediate(collection);
    }
    AddFx(skill, owner);
}

void SkillCaster::AddFx(const SkillEntity& skill, ISkillCaster& owner) {
    if (skill.ConfigInfo.Id != kAcidCloud) return;
    FxHolder* aura = FxMgr::Instance().Spawn_Fx(skill.ConfigInfo.SpellEffect, FxHolder::kUnlimited);
    if (!aura) return;
    // It follows the owner rather than hanging under him, so the pooled effect never goes down with
    // his object.
    aura->FollowTarget = owner.SelfThis();
    aura->FollowSpeed = 0;
    aura->FollowUpdate(0);
}

// Taken by value, because the steps below rewrite CurrentSkill and the caller's collection should
// not change with it.
void SkillCaster::CastSkill(DamageCollection collection) {
    // An archer shot is the whole cast: no normal attack, shake or shockwave follows it.
    if (CastRangedAttack(collection)) return;
    ISkillCaster* caster = collection.Caster.get();
    if (!caster) return;
    std::vector<SkillEntity>& skills = caster->SkillEntities();
    if (const SkillEntity* attack = FirstOf(skills, kAttackSkill)) {
        collection.CurrentSkill = const_cast<SkillEntity*>(attack);
        CastNormalAttack(collection);
        // CastNormalAttack reports no result, so the shake comes on a miss as well as on a hit.
        if (attack->ConfigInfo.Shake > 0)
            if (const eng::Transform* at = Where(*caster)) FxMgr::Instance().Spawn_Shaker_NormalAttack(at->position());
    } else {
        CastNormalAttack(collection);
    }
    // The wave goes out with every cast, with or without an attack skill to carry it.
    for (size_t i = 0; i < skills.size(); ++i) {
        if (skills[i].ConfigInfo.SkillType != kShockwave) continue;
        DamageCollection wave;
        wave.Caster = collection.Caster;
        wave.Recievers = collection.Recievers;
        wave.CurrentSkill = &skills[i];
        Skill_2014_Shockwave(wave);
    }
}

// True means the cast is used up, even when the archer shot found nobody to aim at. On false,
// CurrentSkill is left at the last skill walked; CastSkill sets it again if there is an attack
// skill, and CastNormalAttack does not read it.
bool SkillCaster::CastRangedAttack(DamageCollection& collection) {
    ISkillCaster* caster = collection.Caster.get();
    if (!caster) return false;
    for (SkillEntity& skill : caster->SkillEntities()) {
        collection.CurrentSkill = &skill;
        if (skill.ConfigInfo.Id != kArcherShot) continue;
        Skill_1030_ArcherShot(collection);
        return true;
    }
    return false;
}

void SkillCaster::CastNormalAttack(DamageCollection& collection) {
    ISkillCaster* caster = collection.Caster.get();
    if (!caster) return;
    // Tested before the receivers, so a projectile flies even with nobody to hit, while the close
    // attack needs a target in front and within kNormalAttackRange.
    if (Projectile(caster->SkillEntities())) {
        CastHaTo(collection);
        return;
    }
    if (collection.Recievers.empty()) {
        eng::log::Info("没有攻击目标");
        return;
    }
    if (ISkillReceiver* target = SelectNearest(*caster, collection.Recievers, kNormalAttackRange, true))
        DoNormalAttack(*caster, *target);
    else
        eng::log::Info("攻击范围内没有敌人");
}

void SkillCaster::CastHaTo(DamageCollection& collection) {
    ISkillCaster* caster = collection.Caster.get();
    const SkillEntity* skill = caster ? Projectile(caster->SkillEntities()) : nullptr;
    if (!skill) return;
    SkillMissle* missile = LaunchFrom(FxMgr::Instance().Spawn_SkillMissle(skill->ConfigInfo.Missile), *caster);
    if (!missile) return;
    missile->Init(collection.Caster, collection.Recievers, true, 2);
    // Each hit runs a full normal attack, with its own combo step and critical roll. The handler
    // holds this, so the SkillCaster must outlive the missile.
    missile->OnHitHandler = [this](ISkillCaster* hitCaster, ISkillReceiver* receiver) {
        if (hitCaster && receiver) DoNormalAttack(*hitCaster, *receiver);
    };
    missile->isDispearImmeidate = true;
}

// Clamping before adding keeps the result between 2 and 10000: a Combo of 0 becomes 2, and 10000
// is cut to 9999 and comes back to 10000.
void SkillCaster::ComboCollector() { Combo = std::clamp(Combo, 1, 9999) + 1; }

void SkillCaster::DoNormalAttack(ISkillCaster& attacker, ISkillReceiver& receiver) {
    // Counted before anything is checked, so a hit on a receiver that cannot carry buffs still
    // raises the combo.
    ComboCollector();
    const std::vector<SkillEntity>& skills = attacker.SkillEntities();
    for (const SkillEntity& skill : skills) {
        if (skill.ConfigInfo.SkillType != kOnHitChance || skill.ConfigInfo.UseRule != kRolls) continue;
        // TriggerProb is out of ten thousand: 2500 passes on rolls below 2500, one hit in four.
        // Skills roll in list order and the first success ends the search, so a second skill at
        // 2500 rolls only in the other three quarters and fires on 18.75% of hits.
        if (eng::Engine::Get().random().Range(0, 10000) >= skill.ConfigInfo.TriggerProb) continue;
        // A critical hit takes the place of the plain one.
        PutBuff(skill.ConfigInfo.Buff1Id, &attacker, receiver, true);
        return;
    }
    // Searched from the back, so of several attack skills the one nearest the end of the list
    // gives the buff.
    auto last = std::ranges::find_if(skills.rbegin(), skills.rend(), [](const SkillEntity& s) { return s.ConfigInfo.SkillType == kAttackSkill; });
    if (last == skills.rend()) return;
    PutBuff(last->ConfigInfo.Buff1Id, &attacker, receiver);
    // A receiver without a buff side took nothing, so it shows no hit effect. A critical hit has
    // returned above and spawns no kNormalHit either.
    if (!receiver.Buffable()) return;
    const eng::Transform* at = Where(receiver);
    if (FxHolder* hit = FxMgr::Instance().Spawn_SkillMissleHit(kNormalHit); hit && at) hit->transform().SetPosition(at->position());
}

// The caster is both the holder of the buff and the one given to GetCaster. Receivers are not
// read, which is why AddSkill fills in only Caster and CurrentSkill.
void SkillCaster::CastSkillImmediate(DamageCollection& collection) {
    ISkillCaster* caster = collection.Caster.get();
    if (!caster || !collection.CurrentSkill) return;
    IBuffable* self = caster->Buffable();
    if (!self) return;
    BuffEntity buff(collection.CurrentSkill->ConfigInfo.Buff1Id);
    buff.GetCaster(self);
    AddBuff(*self, std::move(buff));
}

void SkillCaster::AddBuff(IBuffable& holder, BuffEntity buff) { BuffSystem::Instance().AddTo(holder, std::move(buff)); }

// A target without a buff side is passed over silently. A null caster is allowed, since the
// shockwave and arrow handlers pass theirs on untested; GetCaster is then not called.
void SkillCaster::PutBuff(int32_t buffId, ISkillCaster* caster, ISkillReceiver& target, bool critical) {
    IBuffable* holder = target.Buffable();
    if (!holder) return;
    BuffEntity buff(buffId);
    if (caster) buff.GetCaster(caster->Buffable());
    buff.hasCritical = critical;
    AddBuff(*holder, std::move(buff));
}

// Shares its test with UpdatePassiveSkills, so on false an update of the same list would only run
// cooldowns down and has no use for receivers.
bool SkillCaster::AnyPassiveDue(ISkillCaster& owner) { return std::ranges::any_of(owner.SkillEntities(), PassiveDue); }

void SkillCaster::UpdatePassiveSkills(ISkillCaster& owner, const ReceiverList& receivers, float deltaTime) {
    // By index: a routine may reach the list through the owner and grow it.
    std::vector<SkillEntity>& skills = owner.SkillEntities();
    for (size_t i = 0; i < skills.size(); ++i) {
        if (PassiveDue(skills[i])) {
            DamageCollection collection;
            collection.Caster = &owner;
            collection.Recievers = receivers;
            collection.CurrentSkill = &skills[i];
            TrickPassiveSkill(collection);
        }
        // Active skills count down too, and a passive does so even in the update in which it
        // fired. One that was not reset keeps falling below zero and so stays due.
        skills[i].ColdDown(skills[i].ColdDown() - deltaTime);
    }
}

// CurrentSkill must be set, as it is read without a test. Each routine restarts its own cooldown;
// one that does not leaves its skill due on the next update.
void SkillCaster::TrickPassiveSkill(DamageCollection& collection) {
    SkillEntity& skill = *collection.CurrentSkill;
    switch (skill.ConfigInfo.Id) {
        case kFlashHeal:
            if (ISkillCaster* owner = collection.Caster.get()) Skill_2001_Flash_Heal(skill, *owner);
            skill.ResetCD();
            return;
        case kFistOfHeaven:
            Skill_2025_Fist_of_Heaven(collection);
            return;
        case kBattleCry:
            return;
        case kAcidCloud:
            Skill_2004_Acid_Cloud(collection);
            return;
        // A passive with no routine here is still reset, so that it does not come up as due every
        // frame.
        default:
            skill.ResetCD();
            return;
    }
}

void SkillCaster::Skill_2001_Flash_Heal(SkillEntity& skill, ISkillCaster& owner) {
    if (FxHolder* fx = FxMgr::Instance().Spawn_Fx(skill.ConfigInfo.SpellEffect, 3)) {
        fx->FollowTarget = owner.SelfThis();
        fx->FollowSpeed = 0;
        fx->FollowUpdate(0);
    }
    // A caster is also a receiver, so the owner can stand on both ends. The buff is placed even
    // when no effect could be spawned.
    PutBuff(skill.ConfigInfo.Buff1Id, &owner, owner);
}

void SkillCaster::Skill_2004_Acid_Cloud(DamageCollection& collection) {
    ISkillCaster* owner = collection.Caster.get();
    SkillEntity& skill = *collection.CurrentSkill;
    // Each handle is read again in the loop, since a buff put on one receiver may be the end of
    // another. This SelectRange does not leave the owner out, so the loop does.
    if (owner)
        for (const auto& handle : SelectRange(*owner, collection.Recievers, static_cast<float>(skill.ConfigInfo.AtkRange)))
            if (ISkillReceiver* r = handle.get(); r && r != owner) PutBuff(skill.ConfigInfo.Buff1Id, owner, *r);
    // Restarted even when nobody was in reach, unlike the fist, which waits for a target.
    skill.ResetCD(kMinCoolDown);
}

void SkillCaster::Skill_2025_Fist_of_Heaven(DamageCollection& collection) {
    ISkillCaster* owner = collection.Caster.get();
    SkillEntity& skill = *collection.CurrentSkill;
    if (!owner) return;
    // The limit of 1 takes the first receiver in list order within AtkRange, not the nearest one.
    const ReceiverList first = SelectRange(*owner, collection.Recievers, static_cast<float>(skill.ConfigInfo.AtkRange), 1);
    const ISkillReceiver* target = first.empty() ? nullptr : first.front().get();
    const eng::Transform* at = target ? Where(*target) : nullptr;
    // Nothing in reach: the skill stays due and looks again next frame.
    if (!at) return;
    SkillEnchantment* fist = FxMgr::Instance().Spawn_SkillEnchantment(skill.ConfigInfo.SpellEffect);
    if (fist) {
        fist->transform().SetPosition(at->position());
        fist->TriggerWaves = skill.ConfigInfo.Multiple;
        // Milliseconds to seconds: a MultDelay of 500 becomes 0.5.
        fist->TriggerInterval = static_cast<float>(skill.ConfigInfo.MultDelay) * 0.001f;
        // Set at every spawn: a reused fist keeps no running-out time from its last use, which
        // would cut its waves short. It ends by itself after its last wave.
        fist->Duration = FxHolder::kUnlimited;
        eng::Handle<SkillEnchantment> self(fist);
        // The row's values are copied because the skill list may change before the last wave. The
        // candidates are those of the cast, but each wave measures afresh who stands within
        // DamRange of the fist.
        fist->TriggerHandler = [this, self, buff = skill.ConfigInfo.Buff1Id, reach = static_cast<float>(skill.ConfigInfo.DamRange),
                                caster = collection.Caster, receivers = collection.Recievers] {
            SkillEnchantment* e = self.get();
            ISkillCaster* from = caster.get();
            if (!e || !from) return;
            for (const auto& handle : SelectRange(e->transform().position(), receivers, reach))
                if (ISkillReceiver* r = handle.get(); r && r != from) PutBuff(buff, from, *r);
        };
        // Called last, so that OnSpawn finds the waves, the interval and the handler already set.
        fist->OnSpawn();
    }
    skill.ResetCD(kMinCoolDown);
}

void SkillCaster::Skill_2014_Shockwave(DamageCollection& collection) {
    ISkillCaster* caster = collection.Caster.get();
    if (!caster || !collection.CurrentSkill) return;
    // Only the row's buff goes with the wave: its hit handler then carries nothing to allocate.
    const int32_t buff = collection.CurrentSkill->ConfigInfo.Buff1Id;
    SkillMissle* wave = LaunchFrom(FxMgr::Instance().Spawn_SkillMissle(collection.CurrentSkill->ConfigInfo.Missile), *caster);
    if (!wave) return;
    wave->Init(collection.Caster, collection.Recievers, true, 99);
    // A wave hit does not pass through DoNormalAttack, so it neither raises the combo nor rolls
    // for a critical.
    wave->OnHitHandler = [this, buff](ISkillCaster* hitCaster, ISkillReceiver* receiver) {
        if (receiver) PutBuff(buff, hitCaster, *receiver);
    };
}

// Marks the nearest receiver, in front or behind, then lets the scheduler drop an arrow on the
// mark so that the two end together.
void SkillCaster::Skill_1030_ArcherShot(DamageCollection& collection) {
    ISkillCaster* caster = collection.Caster.get();
    if (!caster || !collection.CurrentSkill || collection.Recievers.empty()) return;
    ISkillReceiver* target = SelectNearest(*caster, collection.Recievers, kUnlimited, false);
    const eng::Transform* at = target ? Where(*target) : nullptr;
    if (!at) return;
    const SkillInfo row = collection.CurrentSkill->ConfigInfo;
    FxMgr& fx = FxMgr::Instance();
    FxHolder* marker = fx.Spawn_ArrowWarning(row.Missile, target->SelfThis());
    const MissileInfo missile =
        FrameWork::ConfigMgr::DicToObject<MissileInfo>(FrameWork::ConfigMgr::Instance().getLine(row.Missile, FxMgr::MISSLIE_CONFIG_TABLE));
    const float fall = static_cast<float>(missile.LifeTime) * 0.001f;
    float delay = 0;
    eng::Vec3 spot = at->position();
    if (marker) {
        marker->OnEndDispearHandler = [](eng::GameObject* done) { FxMgr::Instance().DespawnFx(done); };
        // With a marker of 1.5 seconds and a fall of 0.6, the arrow starts after 0.9. With a fall
        // of 2 it starts at once and the marker is stretched to 2.
        if (fall < marker->Duration)
            delay = marker->Duration - fall;
        else
            marker->Duration = fall;
        spot = marker->transform().position();
    }
    // The arrow lands with the attack the caster had when he drew; a caster without a snapshot
    // lands his own.
    CasterRef shooter = collection.Caster;
    // The snapshot has to be taken now; inside the delayed call it would hold the attack at launch
    // instead.
    if (IBuffable* body = caster->Buffable())
        if (std::shared_ptr<CasterImposter> copy = body->GetCloneData()) shooter = CasterRef(std::shared_ptr<ISkillCaster>(copy));
    eng::Handle<FxHolder> mark(marker);
    eng::Engine::Get().scheduler().After(delay, [this, buff = row.Buff1Id, missile, fall, spot, mark, shooter, receivers = collection.Recievers] {
        SkillMissle* arrow = FxMgr::Instance().Spawn_SkillMissle(std::string(kArrowMissile));
        if (!arrow) return;
        arrow->ConfigInfo = missile;
        arrow->Init(shooter, receivers, false, 99);
        arrow->MissleStyle = SkillMissle::MISSLE_STYLE::from_above;
        arrow->Speed = static_cast<float>(missile.FlySpeed);
        arrow->RestTime = fall;
        const FxHolder* m = mark.get();
        // The marker may have moved or ended during the delay. While it is playing its present
        // place counts, otherwise the spot noted at the cast.
        const eng::Vec3 ground = m && m->fxState == FX_STATE::playing ? m->transform().position() : spot;
        eng::Transform& t = arrow->transform();
        // The height is speed times fall time, so the arrow reaches the ground just as its time
        // runs out: at speed 20 and 0.6 seconds it starts 12 units up.
        t.SetPosition(ground + eng::Vec3{0, 1, 0} * (arrow->Speed * fall));
        // The arrow is drawn pointing down at the marker.
        t.SetLocalRotation(eng::Quat::FromEuler({0, 0, -90}));
        t.SetLocalScale({1, 1, 1});
        arrow->OnHitHandler = [this, buff](ISkillCaster* hitCaster, ISkillReceiver* receiver) {
            if (receiver) PutBuff(buff, hitCaster, *receiver);
        };
    });
}

ISkillReceiver* SkillCaster::SelectNearest(const ISkillReceiver& caster, const ReceiverList& receivers, float radius, bool onlyFront) {
    const eng::Transform* from = Where(caster);
    if (!from) return nullptr;
    ISkillReceiver* best = nullptr;
    // Squared distances spare the square root. With radius 3 the bound starts at 9, and a receiver
    // 2 away lowers it to 4. The strict comparison below leaves out a receiver at exactly the
    // radius and, on a tie, keeps the earlier one.
    float bestSq = radius * radius;
    for (const auto& handle : receivers) {
        ISkillReceiver* r = handle.get();
        const eng::Transform* t = r && r != &caster ? Where(*r) : nullptr;
        if (!t) continue;
        if (onlyFront && !InFront(*from, t->position())) continue;
        const float d = DistanceSq(from->position(), t->position());
        if (d < bestSq) {
            best = r;
            bestSq = d;
        }
    }
    return best;
}

// A caster who is in the list counts too, at distance 0.
ReceiverList SkillCaster::SelectNearest(const ISkillReceiver& caster, const ReceiverList& receivers, size_t count) {
    const eng::Transform* from = Where(caster);
    if (!from) return {};
    std::vector<std::pair<float, eng::Handle<ISkillReceiver>>> keyed;
    for (const auto& handle : receivers)
        if (const ISkillReceiver* r = handle.get())
            if (const eng::Transform* t = Where(*r)) keyed.emplace_back(DistanceSq(from->position(), t->position()), handle);
    // Only the distances are compared, and the stable sort keeps equally distant receivers in list
    // order.
    std::ranges::stable_sort(keyed, {}, &std::pair<float, eng::Handle<ISkillReceiver>>::first);
    ReceiverList nearest;
    for (size_t i = 0; i < std::min(count, keyed.size()); ++i) nearest.push_back(keyed[i].second);
    return nearest;
}

// A receiver at exactly the radius counts here, unlike in the single-target SelectNearest.
ReceiverList SkillCaster::SelectFront(const ISkillReceiver& caster, const ReceiverList& receivers, float radius) {
    const eng::Transform* from = Where(caster);
    if (!from) return {};
    return Filter(receivers, [&](const ISkillReceiver& r, eng::Vec3 at) {
        return &r != &caster && InFront(*from, at) && DistanceSq(from->position(), at) <= radius * radius;
    });
}

ReceiverList SkillCaster::SelectRange(const ISkillReceiver& caster, const ReceiverList& receivers, float radius) {
    const eng::Transform* from = Where(caster);
    return from ? SelectRange(from->position(), receivers, radius) : ReceiverList{};
}

// Knows no caster, so it can measure from an effect that stands away from him; whoever calls it
// leaves him out where needed.
ReceiverList SkillCaster::SelectRange(eng::Vec3 center, const ReceiverList& receivers, float radius) {
    return Filter(receivers, [&](const ISkillReceiver&, eng::Vec3 at) { return DistanceSq(center, at) <= radius * radius; });
}

ReceiverList SkillCaster::SelectRange(const ISkillReceiver& caster, const ReceiverList& receivers, float radius, size_t maxCount) {
    const eng::Transform* from = Where(caster);
    if (!from) return {};
    ReceiverList chosen = Filter(receivers, [&](const ISkillReceiver& r, eng::Vec3 at) {
        return &r != &caster && DistanceSq(from->position(), at) <= radius * radius;
    });
    // Cuts from the back, so the order of the list decides who is dropped, not the distance.
    if (chosen.size() > maxCount) chosen.resize(maxCount);
    return chosen;
}

}  // namespace Skill
