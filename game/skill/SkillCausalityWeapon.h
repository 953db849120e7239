#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/skill/CasterRef.h"

namespace Skill {

// Hits on a schedule: each receiver is hit when a front leaving the caster at ExpandSpeed reaches
// it (a little early), whether or not the visible missile is there, up to MaxClear hits in all.
class SkillCausalityWeapon {
public:
    enum class CLEAR_TYPE { processing = 0, cleared = 1 };
    struct KeyPair {
        eng::Handle<ISkillReceiver> Receiver;
        float RestTime = 0;  // seconds until the hit
        bool HasCleared = false;
    };
    using ClearHandler = std::function<void(ISkillCaster*, ISkillReceiver*)>;

    explicit SkillCausalityWeapon(float speed) : ExpandSpeed(speed) {}

    int32_t MaxClear = 99;
    float ExpandSpeed;
    ReceiverList Receivers;
    CasterRef Caster;
    ClearHandler OnClearHandler;
    float PrematureAttenuation = 0.1f;
    CLEAR_TYPE clearType = CLEAR_TYPE::processing;

    // Works out every receiver's hit time afresh.
    void Reset();
    void Update(float deltaTime);
    void OnClear(ISkillCaster* caster, ISkillReceiver* receiver);
    void SelfDispose();
    const std::vector<KeyPair>& keyValuePairs() const { return _keyValuePairs; }

private:
    std::vector<KeyPair> _keyValuePairs;
    int32_t _allCount = 0;
    bool disposed_ = false;
};

}  // namespace Skill
