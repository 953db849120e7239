#include "app/UiPress.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFinder.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

namespace brindlewick {
namespace {

// Whether a touch that lands on `hit` reaches `element`: the element itself, one of its children, or
// a parent that takes the touch for it (a label on a button face).
bool Reaches(const eng::GameObject* hit, const eng::GameObject& element) {
    if (!hit) return false;
    return hit->transform().IsChildOf(element.transform()) || element.transform().IsChildOf(hit->transform()) ||
           hit == &element;
}

bool Disabled(const eng::GameObject& element) {
    if (!eng::UiTree::GroupsInteractable(element)) return true;
    const auto* button = element.GetComponentInParent<eng::Button>();
    return button && !button->IsInteractable();
}

}  // namespace

std::optional<UiPress> FindPress(eng::World& world, std::string_view path) {
    eng::GameObject* element = eng::UiFinder::FindByPathSuffix(world, path);
    if (!element) return std::nullopt;
    UiPress press;
    press.element = element;
    press.at = eng::UiLayout::ScreenCenter(element->transform());
    press.hit = eng::UiHitTest(world).Pick(press.at);
    press.reaches = Reaches(press.hit, *element);
    press.disabled = Disabled(*element);
    return press;
}

}  // namespace brindlewick
