/*
 * Ties the type names used in templates to the widgets built for them. Widgets that need the UI
 * context go through WithContext, whose factory passes its address to each one's constructor; the
 * others are registered by type alone.
 */
#include "engine/ui/RegisterUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PathWaypoints.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"

namespace eng {
namespace {

template <class T>
void WithContext(ComponentRegistry& registry, const char* name, const UiContext& context) {
    // The context is captured by reference and read when a widget is made, so it must stay alive
    // as long as the registry can still create one.
    registry.Register(name, [&context] { return std::make_unique<T>(&context); });
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry, const UiContext& context) {
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Label>("Label");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<PathWaypoints>("PathWaypoints");
    WithContext<Image>(registry, "Image", context);
    WithContext<RichLabel>(registry, "RichLabel", context);
    WithContext<Button>(registry, "Button", context);
    WithContext<Slider>(registry, "Slider", context);
    WithContext<ScrollList>(registry, "ScrollList", context);
}

}  // namespace eng
