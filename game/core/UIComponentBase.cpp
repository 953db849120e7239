/*
 * Reads and writes the UI rectangle of the component's own transform; rectTrans and pos reach it
 * through Rect, which throws on a null rectangle, while setActive switches the whole object and
 * needs none.
 */
#include "game/core/UIComponentBase.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

eng::Transform& UIComponentBase::rectTrans() const {
    Rect();
    return transform();
}

eng::Vec3 UIComponentBase::pos() const {
    const eng::Vec2 p = Rect().anchoredPosition;
    return {p.x, p.y, 0};
}

void UIComponentBase::pos(eng::Vec3 value) { Rect().anchoredPosition = {value.x, value.y}; }

void UIComponentBase::setActive(bool active) { gameObject().SetActive(active); }

eng::RectData& UIComponentBase::Rect() const {
    eng::RectData* rect = transform().rect();
    if (!rect) throw std::logic_error("'" + gameObject().name() + "' is not a UI element");
    return *rect;
}
