#pragma once

#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/BaseModel.h"

namespace FrameWork {

// Holds one cell of a list: its root object and the item it shows, and the views the screen finds
// under it. The list reuses cells while it scrolls, so UpdateViews must redraw from the model alone.
class BaseVH {
public:
    virtual ~BaseVH() = default;

    eng::Handle<eng::GameObject> root;
    int ItemIndex = -1;

    // Takes the cell for the item and collects its views.
    void Init(eng::GameObject& cell, int itemIndex);

    virtual void CollectViews() {}
    virtual void UpdateViews(BaseModel* /*model*/) {}
    virtual void OnBeforeRecycleOrDisableViewsHolder() {}
    virtual bool CanPresentModelType(std::type_index type) const = 0;

    // The model as the screen's row class, or nullptr when it is a row of another class.
    template <class M>
    static M* As(BaseModel* model) {
        return model && model->CachedType == typeid(M) ? static_cast<M*>(model) : nullptr;
    }
};

}  // namespace FrameWork
