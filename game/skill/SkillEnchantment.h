#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/skill/FxHolder.h"

namespace Skill {

// A pooled area effect that strikes in waves: TriggerWaves times, a little over TriggerInterval
// apart, it calls TriggerHandler; then it stops its particles, fades and hands itself back through
// the effect holder's end callback.
//
// Each wave may drop a child of the effect from above onto its resting place (a falling fist).
//
// Template properties: those of FxHolder, plus {"type": "SkillEnchantment", "TriggerInterval": 0.25,
// "TriggerWaves": 5, "DropChild": "", "DropHeight": 3, "DropSeconds": 0.12}.
class SkillEnchantment : public FxHolder {
public:
    static constexpr const char* kTypeName = "SkillEnchantment";

    float TriggerInterval = 0.25f;  // seconds between waves
    float TriggerRange = 1;         // the area's reach; what a wave hits is the handler's choice
    int32_t TriggerWaves = 5;       // waves still to come
    std::function<void()> TriggerHandler;

    // Spends one wave at once.
    void OnTrickTrigger();

    // Also lifts the dropping child, so the first wave falls from above too.
    void OnSpawn() override;
    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void Update() override;

private:
    void Trigger();
    void Drop();

    float triggerTimer = 0;
    std::string _dropChild;
    float _dropHeight = 3;
    float _dropSeconds = 0.12f;
    eng::Vec3 _dropRest{};
};

}  // namespace Skill
