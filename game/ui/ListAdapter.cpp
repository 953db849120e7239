/*
 * Feeds the rows in Data to a ScrollList through cell holders. Start connects ShowCell to the
 * list, which then asks for cells as it needs them; ShowCell finds or makes the cell's holder and
 * has it redraw from its row. Holders stay with their cells, so views are collected once per cell
 * and not once per item.
 */
#include "game/ui/ListAdapter.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/render/PropReader.h"

namespace FrameWork {

void ListAdapter::Load(const nlohmann::json& props) {
    if (auto it = props.find("PageTemplate"); it != props.end()) Params.PageTemplate = *it;
    eng::PropReader p(props);
    Params.expandableItemExpandFactor = p.Float("expandableItemExpandFactor", Params.expandableItemExpandFactor);
    Params.freezeItemEndEdgeWhenResizing = p.Bool("freezeItemEndEdgeWhenResizing", Params.freezeItemEndEdgeWhenResizing);
}

void ListAdapter::Start() {
    list_ = gameObject().GetComponent<eng::ScrollList>();
    eng::ScrollList* list = list_.get();
    if (!list) {
        eng::log::Error(gameObject().name() + ": a list needs a ScrollList on its object");
        return;
    }
    // Without a template in the properties, the list keeps the cell template it has.
    if (!Params.PageTemplate.is_null()) list->SetCellTemplate(Params.PageTemplate);
    // Connected before Refresh, so cells shown by it already reach ShowCell.
    list->onUpdateCell = [this](eng::GameObject& cell, int item) { ShowCell(cell, item); };
    Refresh();
}

// Call after changing Data; the list learns the new row count only here.
void ListAdapter::NotifyListChangedExternally() {
    if (eng::ScrollList* list = list_.get()) list->SetItemCount(static_cast<int>(Data.size()));
}

// The holder's ItemIndex must lie within Data, as nothing is checked here.
void ListAdapter::UpdateViewsHolder(BaseVH& holder) {
    holder.UpdateViews(Data[static_cast<size_t>(holder.ItemIndex)].get());
}

void ListAdapter::ShowCell(eng::GameObject& cell, int item) {
    BaseVH* holder = nullptr;
    // The cell's address is the key, so a reused cell gets its old holder back.
    for (auto& [object, vh] : holders_)
        if (object == &cell) holder = vh.get();
    if (!holder) {
        std::unique_ptr<BaseVH> made = CreateViewsHolder(item);
        if (!made) {
            eng::log::Error(gameObject().name() + ": no cell holder for item " + std::to_string(item));
            return;
        }
        holder = made.get();
        holders_.emplace_back(&cell, std::move(made));
        holder->Init(cell, item);
    } else if (holder->ItemIndex != item) {
        // The hook runs while ItemIndex still names the old item: when a cell goes from item 7 to
        // 12, it sees 7.
        holder->OnBeforeRecycleOrDisableViewsHolder();
        holder->ItemIndex = item;
    }
    // An item outside Data is not drawn, though its holder already carries the index.
    if (item >= 0 && static_cast<size_t>(item) < Data.size()) UpdateViewsHolder(*holder);
}

}  // namespace FrameWork
