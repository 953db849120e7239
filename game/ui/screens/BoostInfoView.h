#pragma once

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/screens/BoostCountdown.h"
#include "game/ui/screens/UIBoostsModel.h"

namespace FrameWork {

// One cell of the boosts list: the boost's icon, name and remaining time; pressing it makes it the
// boost the screen's top panel shows (kept under "ActivatedItemID").
class BoostInfoView {
public:
    std::optional<UIBoostsModel> Model;

    void InitUI(eng::Transform& root);
    void AddEvent();
    void SetModel(const UIBoostsModel& model) { Model.emplace(model); }
    void RefreshUI();
    void OnItemBtnClick();

    const eng::Label* activatedTime() const { return activatedTime_.get(); }

private:
    eng::Handle<eng::GameObject> root_;
    eng::Handle<eng::Image> itemIcon_;
    eng::Handle<eng::Button> blackImg_;
    eng::Handle<eng::Label> activatedTime_;
    eng::Handle<eng::Label> itemName_;
    BoostCountdown countdown_;
};

}  // namespace FrameWork
