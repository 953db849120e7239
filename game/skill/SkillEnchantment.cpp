#include "game/skill/SkillEnchantment.h"

#include "engine/Engine.h"
#include "engine/render/PropReader.h"

namespace Skill {

void SkillEnchantment::Load(const nlohmann::json& props) {
    FxHolder::Load(props);
    eng::PropReader p(props, "SkillEnchantment: ");
    TriggerInterval = p.Float("TriggerInterval", TriggerInterval);
    TriggerRange = p.Float("TriggerRange", TriggerRange);
    TriggerWaves = p.Int("TriggerWaves", TriggerWaves);
}

void SkillEnchantment::Update() {
    FxHolder::Update();
    if (TriggerWaves <= 0) {
        // The last wave has gone: the particles run out and the holder hands the effect back. Only
        // once: stopping a recycled effect again would hand it back a second time.
        if (fxState == FX_STATE::playing) StopFx();
        return;
    }
    triggerTimer += eng::Engine::Get().time().deltaTime();
    if (TriggerInterval < triggerTimer) Trigger();
}

void SkillEnchantment::OnTrickTrigger() { Trigger(); }

void SkillEnchantment::Trigger() {
    triggerTimer = 0;
    --TriggerWaves;
    if (TriggerHandler) TriggerHandler();
}

}  // namespace Skill
