/*
 * Calls that need a live fighter throw std::logic_error naming the member, so a copy can be a
 * buff's source but not its holder.
 */
#include "game/skill/CasterImposter.h"

#include <stdexcept>

namespace Skill {

namespace {

// Being noreturn lets the value-returning members below end without a return.
[[noreturn]] void NotImplemented(const char* what) { throw std::logic_error(std::string("CasterImposter.") + what + ": not implemented"); }

}  // namespace

std::vector<SkillEntity>& CasterImposter::SkillEntities() { NotImplemented("SkillEntities"); }
eng::GameObject* CasterImposter::SelfThis() const { NotImplemented("SelfThis"); }
void CasterImposter::UpdatePassiveSkills(float) { NotImplemented("UpdatePassiveSkills"); }
std::vector<BuffEntity>& CasterImposter::BuffEntities() { NotImplemented("BuffEntities"); }
// BuffSystem::GetAttr lands here for "HPMaxBattle" when the copy is the source; "Atk" reads the
// stored attack instead.
float CasterImposter::BaseHitPoint() const { NotImplemented("BaseHitPoint"); }
float CasterImposter::CurrentHitPoint() const { NotImplemented("CurrentHitPoint"); }
void CasterImposter::UpdateBuffs(float) { NotImplemented("UpdateBuffs"); }
void CasterImposter::ApplyDamage(float, int32_t) { NotImplemented("ApplyDamage"); }

}  // namespace Skill
