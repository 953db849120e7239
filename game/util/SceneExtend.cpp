/*
 * Places and clears scene objects through their transforms, leaving alone a destroyed object or
 * one headed for a destroyed parent. The GameObject form of SetLocalRTS hands over to the
 * transform form, and SetLocalRTParent ends in the overload for position and angles. The parent is
 * set before the local values, since those are measured against it.
 */
#include "game/util/SceneExtend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

// A destroyed parent would take the object with it at the end of the frame.
bool UsableParent(const eng::Transform* parent) { return !parent || SceneExtend::IsAlive(parent); }

}  // namespace

bool SceneExtend::IsAlive(const eng::Transform* trans) { return trans && !trans->gameObject().destroyed(); }

void SceneExtend::SetLocalRTParent(eng::Transform* trans, float x, float y, float z, float ex, float ey, float ez,
                                   eng::Transform* parent) {
    if (!IsAlive(trans) || !UsableParent(parent)) return;
    trans->SetParent(parent, false);
    SetLocalRTS(trans, {x, y, z}, {ex, ey, ez});
}

void SceneExtend::SetLocalRTS(eng::GameObject* go, eng::Transform* parent) {
    if (!go) return;
    SetLocalRTS(&go->transform(), parent);
}

void SceneExtend::SetLocalRTS(eng::Transform* trans, eng::Transform* parent) {
    if (!IsAlive(trans) || !UsableParent(parent)) return;
    trans->SetParent(parent, false);
    trans->SetLocalPosition(eng::Vec3::Zero());
    trans->SetLocalEulerAngles(eng::Vec3::Zero());
    trans->SetLocalScale(eng::Vec3::One());
}

void SceneExtend::SetLocalRTS(eng::Transform* trans, eng::Vec3 localPosition, eng::Vec3 localEulerAngles) {
    if (!IsAlive(trans)) return;
    trans->SetLocalPosition(localPosition);
    trans->SetLocalEulerAngles(localEulerAngles);
}

void SceneExtend::RemoveAllChidren(eng::Transform* trans) {
    if (!IsAlive(trans)) return;
    eng::World& world = trans->gameObject().world();
    // Destruction completes only at the end of the frame, so the child count and the indices hold
    // still through this loop. Detaching inside it would shift the later children down and skip
    // some.
    for (size_t i = 0; i < trans->childCount(); ++i) world.Destroy(&trans->GetChild(i)->gameObject());
    while (trans->childCount() > 0) trans->GetChild(trans->childCount() - 1)->SetParent(nullptr, true);
}
