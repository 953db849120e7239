#pragma once

#include <memory>
#include <typeindex>

#include "game/ui/BaseVH.h"
#include "game/ui/screens/UISkillsScroll.h"
#include "game/ui/screens/SkillInfoView.h"

namespace FrameWork {

// The holder of one skills-list cell: makes the cell's view once and hands it each row it shows.
class UISkillsInfoVH : public BaseVH {
public:
    explicit UISkillsInfoVH(UISkillsScroll& list) : list_(&list) {}

    void CollectViews() override;
    bool CanPresentModelType(std::type_index type) const override;
    void UpdateViews(BaseModel* model) override;

    SkillInfoView* view() const { return view_.get(); }

private:
    eng::Handle<UISkillsScroll> list_;
    std::unique_ptr<SkillInfoView> view_;
};

}  // namespace FrameWork
