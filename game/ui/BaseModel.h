#pragma once

#include <typeindex>

namespace FrameWork {

// One row of a screen's list. CachedType is the row's own class, so a cell holder can tell whether
// it can show the row without a cast.
class BaseModel {
public:
    virtual ~BaseModel() = default;

    int id = 0;
    bool isAvaliable = false;
    const std::type_index CachedType;

protected:
    // Rows pass their own type: BaseModel(typeid(UIShopModel)).
    explicit BaseModel(std::type_index type) : CachedType(type) {}
};

}  // namespace FrameWork
