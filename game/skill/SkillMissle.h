#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/config/MissileInfo.h"
#include "game/core/ComponentBase.h"
#include "game/skill/CasterRef.h"
#include "game/skill/SkillCausalityWeapon.h"

namespace eng {
class ParticleEmitter;
}

namespace Skill {

// A flying skill effect on a pooled missile. In proximity mode it hits what it passes within 0.9
// units of; in scheduled mode a causality weapon hits on time. It stops when its flight time or
// its hits run out, lets its particles fade (or goes at once) and hands itself back.
//
// Template properties: {"type": "SkillMissle"}.
class SkillMissle : public ComponentBase {
public:
    static constexpr const char* kTypeName = "SkillMissle";
    // Hits left when the row sets no count.
    static constexpr int32_t kManyHits = 99;

    enum class MISSLE_STATE { playing = 0, stopped = 1, recycle = 2 };
    enum class MISSLE_STYLE { shock_wave = 0, from_above = 1 };
    using HitHandler = std::function<void(ISkillCaster*, ISkillReceiver*)>;

    MISSLE_STATE state = MISSLE_STATE::recycle;
    MISSLE_STYLE MissleStyle = MISSLE_STYLE::shock_wave;
    MissileInfo ConfigInfo;
    std::vector<eng::Handle<ISkillReceiver>> DamagedList;
    std::function<void(SkillMissle&)> OnDeSpawn;
    HitHandler OnHitHandler;
    float Speed = 0;
    float RestTime = 0;
    float HitRange = 0;
    int32_t HitCount = 0;
    bool isDispearImmeidate = false;
    std::unique_ptr<SkillCausalityWeapon> causalityWeapon;

    // Position, rotation and ConfigInfo are set before; the hit handler, style, speed, flight time
    // and isDispearImmeidate may be set after.
    void Init(CasterRef caster, ReceiverList skillReceivers, bool isInverseCausal, int32_t maxClear);
    void HitOnUnit(ISkillCaster* caster, ISkillReceiver* receiver);
    void DeSpwan();
    void UpdateMove(float deltaTime);

    void Awake() override;
    void Update() override;

private:
    void Step(float deltaTime);
    void Recycle();

    CasterRef _caster;
    ReceiverList _recivers;
    bool allStoped = false;
    std::vector<eng::Handle<eng::ParticleEmitter>> _particals;
};

}  // namespace Skill
