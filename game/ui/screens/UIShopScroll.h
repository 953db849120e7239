#pragma once

#include <memory>

#include "game/ui/ListAdapter.h"

namespace FrameWork {

// The shop's list: one row carrying the whole Shop table, drawn by one tall cell.
class UIShopScroll : public ListAdapter {
public:
    void refreshShopScroll();

protected:
    std::unique_ptr<BaseVH> CreateViewsHolder(int itemIndex) override;
    void Refresh() override { refreshShopScroll(); }
};

}  // namespace FrameWork
