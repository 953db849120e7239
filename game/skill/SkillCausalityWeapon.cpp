/*
 * Turns a list of receivers into hit times and delivers each hit as its time runs out. Reset
 * measures the distances from the caster once, so later movement does not change the schedule, and
 * it needs Receivers, Caster and ExpandSpeed set beforehand. Update counts the times down and
 * passes due receivers to OnClear.
 */
#include "game/skill/SkillCausalityWeapon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Skill {

namespace {

// Zero when either object is gone, which gives that receiver the shortest time in Reset.
float Distance(const ISkillCaster* caster, const ISkillReceiver* receiver) {
    const eng::GameObject* from = caster ? caster->SelfThis() : nullptr;
    const eng::GameObject* to = receiver ? receiver->SelfThis() : nullptr;
    if (!from || !to) return 0;
    const eng::Vec3 d = to->transform().position() - from->transform().position();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

void SkillCausalityWeapon::Reset() {
    clearType = CLEAR_TYPE::processing;
    disposed_ = false;
    _keyValuePairs.clear();
    for (const auto& receiver : Receivers) {
        // With the default 0.1 s taken off, 5 units at speed 10 give 0.5 - 0.1 = 0.4 s. At the
        // lower clamp the result is 0.01 - 0.1 = -0.09 s, so the first Update already hits.
        const float time = std::clamp(Distance(Caster.get(), receiver.get()) / ExpandSpeed, 0.01f, 1000.0f);
        _keyValuePairs.push_back({receiver, time - PrematureAttenuation, false});
    }
}

void SkillCausalityWeapon::Update(float deltaTime) {
    if (clearType == CLEAR_TYPE::cleared) {
        // The missile flies on after its last hit: what the weapon held goes once.
        if (!disposed_) SelfDispose();
        return;
    }
    _allCount = 0;
    for (KeyPair& pair : _keyValuePairs) {
        // The test comes before the subtraction, so a time that runs out in one Update hits in the
        // next.
        if (!pair.HasCleared && pair.RestTime < 0) {
            pair.HasCleared = true;
            ++_allCount;
            OnClear(Caster.get(), pair.Receiver.get());
            // The last allowed hit leaves the loop at once; receivers further down the list are
            // not hit.
            if (--MaxClear <= 0) {
                clearType = CLEAR_TYPE::cleared;
                return;
            }
        }
        pair.RestTime -= deltaTime;
    }
    if (_allCount >= static_cast<int32_t>(_keyValuePairs.size())) clearType = CLEAR_TYPE::cleared;
}

void SkillCausalityWeapon::OnClear(ISkillCaster* caster, ISkillReceiver* receiver) {
    // A receiver that has left meanwhile is not hit.
    if (OnClearHandler && receiver) OnClearHandler(caster, receiver);
}

void SkillCausalityWeapon::SelfDispose() {
    disposed_ = true;
    _keyValuePairs.clear();
    Receivers.clear();
    Caster = {};
}

}  // namespace Skill

