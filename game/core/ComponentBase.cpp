/*
 * Treats visibility as the scene object's own active flag, so components on the same object share
 * it.
 */
#include "game/core/ComponentBase.h"

#include "engine/core/GameObject.h"

bool ComponentBase::visible() const { return gameObject().activeSelf(); }

void ComponentBase::visible(bool value) { gameObject().SetActive(value); }
