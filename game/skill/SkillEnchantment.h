#pragma once

#include <cstdint>
#include <functional>

#include "game/skill/FxHolder.h"

namespace Skill {

// A pooled area effect that strikes in waves: TriggerWaves times, a little over TriggerInterval
// apart, it calls TriggerHandler; then it stops its particles, fades and hands itself back through
// the effect holder's end callback.
//
// Template properties: those of FxHolder, plus {"type": "SkillEnchantment", "TriggerInterval": 0.25,
// "TriggerWaves": 5}.
class SkillEnchantment : public FxHolder {
public:
    static constexpr const char* kTypeName = "SkillEnchantment";

    float TriggerInterval = 0.25f;  // seconds between waves
    float TriggerRange = 1;         // the area's reach; what a wave hits is the handler's choice
    int32_t TriggerWaves = 5;       // waves still to come
    std::function<void()> TriggerHandler;

    // Spends one wave at once.
    void OnTrickTrigger();

    void Load(const nlohmann::json& props) override;
    void Update() override;

private:
    void Trigger();

    float triggerTimer = 0;
};

}  // namespace Skill
