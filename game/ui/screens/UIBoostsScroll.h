#pragma once

#include <memory>

#include "game/ui/ListAdapter.h"

namespace FrameWork {

// The boosts list: one row per running boost, in the order they were started.
class UIBoostsScroll : public ListAdapter {
public:
    void refreshBoostsScroll();

protected:
    std::unique_ptr<BaseVH> CreateViewsHolder(int itemIndex) override;
    void Refresh() override { refreshBoostsScroll(); }
};

}  // namespace FrameWork
