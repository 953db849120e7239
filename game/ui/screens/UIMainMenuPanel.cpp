/*
 * Connects the main menu page to its presenter and offers the offline reward once the menu is up.
 * OnAwake creates the presenter that the later hooks rely on; OnStart finds the elements before it
 * starts the chest and drink timers that use them.
 */
#include "game/ui/screens/UIMainMenuPanel.h"

#include <chrono>
#include <optional>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "game/data/DataMgr.h"
#include "game/data/OfflineDate.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/UIOfflineRewardPanel.h"
#include "game/util/FuncUtil.h"

namespace FrameWork {

void UIMainMenuPanel::OnAwake() { presenter_ = std::make_unique<UIMainMenuPanelPresenter>(); }

void UIMainMenuPanel::OnStart() {
    eng::Transform* root = PageUI();
    presenter_->Init(*root);
    presenter_->PrepareTreasure();
    presenter_->PrepareEnergyDrink();
    presenter_->StartTreasure();
    presenter_->StartEnergyDrinkInterval();
    FuncUtil::StretchOutLine(root);
    started_ = true;
    ShowOfflineReward();
}

void UIMainMenuPanel::AddEventListener() { presenter_->RegisterEvents(); }

void UIMainMenuPanel::RemoveEventListener() {
    // Tested because the page can be taken down before OnAwake has made a presenter.
    if (presenter_) presenter_->RemoveEvents();
}

void UIMainMenuPanel::Update() {
    // Before OnStart the presenter has no elements to work on.
    if (started_) presenter_->Update();
}

void UIMainMenuPanel::ShowOfflineReward() {
    const std::string& record = DataMgr::Instance().GetCharacterData().OfflineRecord;
    if (record.empty()) return;
    const std::optional<double> saved = OfflineDate::Parse(record);
    if (!saved) {
        eng::log::Warning("main menu: OfflineRecord of _characterData is not a date: " + record);
        return;
    }
    const double span = eng::Engine::Get().clock().Now() - *saved;
    // The limit is 360 seconds. A clock set back since the save gives a negative span, which also
    // ends here.
    if (span < kOfflineMinSeconds) return;
    UIMgr::Instance().Open(EUIPageID::UIOfflineRewardPanel, UIOfflineRewardPanel::TimeSpan(span));
}

}  // namespace FrameWork
