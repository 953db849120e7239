#include "engine/ui/Canvas.h"

#include "engine/render/PropReader.h"

namespace eng {

void Canvas::Load(const nlohmann::json& props) {
    PropReader p(props); sortingOrder = p.Int("sortingOrder", sortingOrder); }

}  // namespace eng
