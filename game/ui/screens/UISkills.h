#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UISkillsPresenter.h"

namespace FrameWork {

// Page 5: the abilities, learnt and levelled up with gold, opened from the main menu's power button.
class UISkills : public UIBase {
public:
    static constexpr const char* kTypeName = "UISkills";
    void OnStart() override;
    void AddEventListener() override;
    void RemoveEventListener() override;

    UISkillsPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<UISkillsPresenter> presenter_;
};

}  // namespace FrameWork
