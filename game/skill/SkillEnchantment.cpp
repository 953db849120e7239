/*
 * Runs an area effect's waves on a timer and animates the child that falls with each one. Awake
 * stores the child's resting place, and OnSpawn and Drop both lift it relative to that. Update and
 * OnTrickTrigger share Trigger, which spends a wave, starts the fall and then calls
 * TriggerHandler.
 */
#include "game/skill/SkillEnchantment.h"

#include "engine/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/PropReader.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace Skill {

void SkillEnchantment::Load(const nlohmann::json& props) {
    FxHolder::Load(props);
    eng::PropReader p(props, "SkillEnchantment: ");
    // The present value is the default, so a property the template leaves out keeps it.
    TriggerInterval = p.Float("TriggerInterval", TriggerInterval);
    TriggerRange = p.Float("TriggerRange", TriggerRange);
    TriggerWaves = p.Int("TriggerWaves", TriggerWaves);
    _dropChild = p.String("DropChild", _dropChild);
    _dropHeight = p.Float("DropHeight", _dropHeight);
    _dropSeconds = p.Float("DropSeconds", _dropSeconds);
}

void SkillEnchantment::Awake() {
    FxHolder::Awake();
    if (const eng::Transform* child = _dropChild.empty() ? nullptr : transform().Find(_dropChild)) _dropRest = child->localPosition();
}

void SkillEnchantment::OnSpawn() {
    FxHolder::OnSpawn();
    if (eng::Transform* child = _dropChild.empty() ? nullptr : transform().Find(_dropChild))
        child->SetLocalPosition(_dropRest + eng::Vec3{0, _dropHeight, 0});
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
    // At most one wave goes per frame. With an interval of 0.25 s and frames of 0.1 s, the timer
    // reads 0.1, 0.2, 0.3 and the wave goes at 0.3.
    if (TriggerInterval < triggerTimer) Trigger();
}

void SkillEnchantment::OnTrickTrigger() { Trigger(); }

void SkillEnchantment::Trigger() {
    // The timer restarts from zero and carries nothing over, so a wave forced by OnTrickTrigger
    // also puts off the next timed one by a full interval.
    triggerTimer = 0;
    --TriggerWaves;
    Drop();
    // The handler runs as the fall begins, not when the child lands, and sees TriggerWaves already
    // reduced.
    if (TriggerHandler) TriggerHandler();
}

void SkillEnchantment::Drop() {
    eng::Transform* child = _dropChild.empty() ? nullptr : transform().Find(_dropChild);
    if (!child) return;
    // Back to the top first, since the previous wave left the child at rest and the tween starts
    // from where it is.
    child->SetLocalPosition(_dropRest + eng::Vec3{0, _dropHeight, 0});
    eng::Engine::Get().tweens().LocalMove(*child, _dropRest, _dropSeconds).SetEase(eng::Ease::InCubic).SetLink(child->gameObject());
}

}  // namespace Skill
