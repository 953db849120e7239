#pragma once

#include <memory>
#include <typeindex>

#include "game/ui/BaseVH.h"
#include "game/ui/screens/SkillInfoView.h"

namespace FrameWork {

// The holder of one skills-list cell: makes the cell's view once and hands it each row it shows.
class UISkillsInfoVH : public BaseVH {
public:
    void CollectViews() override;
    bool CanPresentModelType(std::type_index type) const override;
    void UpdateViews(BaseModel* model) override;

    SkillInfoView* view() const { return view_.get(); }

private:
    std::unique_ptr<SkillInfoView> view_;
};

}  // namespace FrameWork
