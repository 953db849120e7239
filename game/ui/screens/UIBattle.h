#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "game/core/CoreEvent.h"
#include "game/ui/UIBase.h"
#include "game/ui/screens/UIBattleView.h"

namespace FrameWork {

// Page 2: the battle overlay, with a tap-to-start button, two control buttons that steer the hero,
// the wave, level and monster-count labels, an experience bar and the off-screen warnings. No flow
// of the game opens it; the main menu starts the battle and the hero fights on his own.
class UIBattle : public UIBase {
public:
    static constexpr const char* kTypeName = "UIBattle";

    int32_t curPlayerLevel = 1;
    float curExpSlideValue = 0;  // kept for the bar; nothing reads it
    float curMaxMonsterCount = 0;

    void OnStart() override;
    void AddEventListener() override;
    void RemoveEventListener() override;
    void FillStaticContent() override;
    void FillDynamicContent() override;

    void ShowTapToStart(bool show);
    void OnTapToStartClicked();
    void OnBattleResult(const CoreEvent<int>& e);
    void OnBattleWaveSwitch(const CoreEvent<std::string>& e);
    void OnUpdateExp(const CoreEvent<float>& e);
    void OnUpdateLevel(const CoreEvent<int>& e);
    void OnUpdateMonsterMaxCount(const CoreEvent<int>& e);

    UIBattleView* view() const { return _view.get(); }

private:
    void InitUI();
    void ShowCount();

    eng::Handle<UIBattleView> _view;
};

}  // namespace FrameWork
