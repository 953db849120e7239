#pragma once

namespace eng {

class ComponentRegistry;
struct UiContext;

// Lets templates name every widget: Canvas, CanvasGroup, Image, Label, RichLabel, Button, Slider,
// HorizontalLayoutGroup, ScrollList. The widgets made through the registry use context, which must
// outlive them.
void RegisterUiComponents(ComponentRegistry& registry, const UiContext& context);

}  // namespace eng
