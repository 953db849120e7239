/*
 * Reads a canvas's draw order from its template and keeps it known to UiTree from Awake until
 * OnDestroy.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/PropReader.h"
#include "engine/ui/UiTree.h"

namespace eng {

void Canvas::Load(const nlohmann::json& props) {
    PropReader p(props); sortingOrder = p.Int("sortingOrder", sortingOrder); }

void Canvas::Awake() { UiTree::AddCanvas(*this); }

void Canvas::OnDestroy() { UiTree::RemoveCanvas(*this); }

}  // namespace eng
