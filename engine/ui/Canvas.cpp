#include "engine/ui/Canvas.h"

#include "engine/ui/UiProps.h"

namespace eng {

void Canvas::Load(const nlohmann::json& props) { sortingOrder = props::Int(props, "sortingOrder", sortingOrder); }

}  // namespace eng
