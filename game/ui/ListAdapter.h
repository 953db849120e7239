#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollList.h"
#include "game/ui/BaseModel.h"
#include "game/ui/BaseVH.h"
#include "game/ui/MyParams.h"

namespace FrameWork {

// Base of the screens' lists: sits beside the engine's ScrollList, hands it the row template, keeps
// the rows and one cell holder per cell, and shows each row through its holder as the list recycles
// cells. A screen derives from it, says how to make its holder and how to fill the rows.
//
// Template properties: {"type": "<the screen's list>", "PageTemplate": {row template},
// "expandableItemExpandFactor": 2, "freezeItemEndEdgeWhenResizing": false}.
class ListAdapter : public eng::Component {
public:
    MyParams Params;
    std::vector<std::shared_ptr<BaseModel>> Data;

    void Load(const nlohmann::json& props) override;
    // Hooks up the list and fills the rows.
    void Start() override;
    // After changing Data: the list shows the new rows.
    void NotifyListChangedExternally();

    size_t holderCount() const { return holders_.size(); }

protected:
    virtual std::unique_ptr<BaseVH> CreateViewsHolder(int itemIndex) = 0;
    virtual void UpdateViewsHolder(BaseVH& holder);
    // The screen fills Data and tells the list.
    virtual void Refresh() = 0;

private:
    void ShowCell(eng::GameObject& cell, int item);

    eng::Handle<eng::ScrollList> list_;
    std::vector<std::pair<eng::Handle<eng::GameObject>, std::unique_ptr<BaseVH>>> holders_;
};

}  // namespace FrameWork
