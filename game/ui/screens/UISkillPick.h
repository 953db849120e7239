#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UISkillPickPresenter.h"

namespace FrameWork {

// Page 16: the pick of a combat skill at a stage milestone. Its argument is the offered skills
// (std::vector<SkillInfo>).
class UISkillPick : public UIBase {
public:
    static constexpr const char* kTypeName = "UISkillPick";
    void OnStart() override;

    UISkillPickPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<UISkillPickPresenter> presenter_;
};

}  // namespace FrameWork
