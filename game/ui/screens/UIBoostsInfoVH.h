#pragma once

#include <memory>
#include <typeindex>

#include "game/ui/BaseVH.h"
#include "game/ui/screens/BoostInfoView.h"

namespace FrameWork {

// The holder of one boosts-list cell: makes the cell's view once and hands it each row it shows.
class UIBoostsInfoVH : public BaseVH {
public:
    void CollectViews() override;
    bool CanPresentModelType(std::type_index type) const override;
    void UpdateViews(BaseModel* model) override;

    BoostInfoView* view() const { return view_.get(); }

private:
    std::unique_ptr<BoostInfoView> view_;
};

}  // namespace FrameWork
