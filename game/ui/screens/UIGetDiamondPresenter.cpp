/*
 * Pays a diamond bonus once, either plain or multiplied by a rewarded video. SetData fixes the
 * amount, a video success pays at once and leaves only the OK button, and PopOut pays the plain
 * bonus when no video has paid. The flags paid_ and closing_ keep these two routes from both
 * paying.
 */
#include "game/ui/screens/UIGetDiamondPresenter.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/log/Log.h"
#include "game/ads/AdMgr.h"
#include "game/assets/SOUND_NAME.h"
#include "game/assets/SoundMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/FloatText.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UIMgr.h"

namespace FrameWork {

namespace {
void PlayButton() { SoundMgr::Instance().playEffect(SOUND_NAME::BTN_EFFECT); }
}  // namespace

UIGetDiamondPresenter::~UIGetDiamondPresenter() { DropVideoReward(); }

void UIGetDiamondPresenter::Initialize(eng::GameObject& pageRoot) {
    view.InitUI(pageRoot.transform());
    if (eng::Button* b = view.btnGray.get()) b->AddListener([this] { OnCloseClicked(); });
    if (eng::Button* b = view.btnPurple.get()) b->AddListener([this] { OnAdvClicked(); });
    if (eng::Button* b = view.okBtn.get()) b->AddListener([this] { OnOkClicked(); });
    if (eng::GameObject* panel = view.getDiamond.get()) UIAnimation::PopIn(panel->transform());
}

void UIGetDiamondPresenter::SetData(float dtxt) {
    // NaN passes both comparisons, so isfinite is needed to catch it. The upper limit keeps the
    // cast below within int32_t, whose largest value is 2147483647.
    if (!std::isfinite(dtxt) || dtxt < 0 || dtxt > 1e9f) {
        eng::log::Error("UIGetDiamond: " + std::to_string(dtxt) + " is no diamond bonus; nothing is paid");
        dtxt = 0;
    }
    // The fraction is cut off: a bonus of 12.7 is kept as 12.
    daimondNum = static_cast<int32_t>(dtxt);
    if (eng::Label* l = view.rewardValue.get()) l->text = FloatText::OneDecimal(dtxt);
    if (eng::Label* l = view.collectTxt.get()) l->text = "Collect x" + std::to_string(DataMgr::Instance().adPowerDouble);
}

void UIGetDiamondPresenter::OnCloseClicked() {
    PlayButton();
    PopOut(true);
}

void UIGetDiamondPresenter::OnAdvClicked() {
    PlayButton();
    if (closing_ || paid_) return;
    // One pending reward: asking again after a video that did not come must not pay twice.
    DropVideoReward();
    // Registered before the video is requested, so a success reported during that call still finds
    // its handler.
    videoReward_ = AdMgr::Instance().OnRewardSuccessHandler.Add([this] { OnVedioSuccess(); });
    AdMgr::Instance().ShowRewardedVideo();
}

void UIGetDiamondPresenter::OnVedioSuccess() {
    // The success event is shared with other pages; a handler left in place would answer their
    // videos too.
    DropVideoReward();
    if (paid_ || closing_) return;
    paid_ = true;
    if (eng::GameObject* choice = view.selectbtn.get()) choice->SetActive(false);
    if (eng::Button* ok = view.okBtn.get()) ok->gameObject().SetActive(true);
    // A bonus of 20 with a factor of 5 pays 100.
    const int32_t n = daimondNum * DataMgr::Instance().adPowerDouble;
    if (eng::Label* l = view.rewardValue.get()) l->text = FloatText::OneDecimal(static_cast<float>(n));
    DataMgr::Instance().AddFreeDiamond(n);
}

void UIGetDiamondPresenter::OnOkClicked() {
    PlayButton();
    PopOut(false);
}

void UIGetDiamondPresenter::PopOut(bool payPlain) {
    // The panel pops out once; a second press while it shrinks pays nothing more.
    if (closing_) return;
    closing_ = true;
    DropVideoReward();
    const int32_t plain = payPlain && !paid_ ? daimondNum : 0;
    std::function<void()> pay;
    // The amount is captured by value and not through this, so the payment does not depend on the
    // presenter still being there.
    if (plain > 0) pay = [plain] { DataMgr::Instance().AddFreeDiamond(plain); };
    eng::GameObject* panel = view.getDiamond.get();
    // Without a panel there is no animation to wait for, so payment and closing happen right here.
    if (!panel) {
        if (pay) pay();
        UIMgr::Instance().Close(EUIPageID::UIGetDiamond);
        return;
    }
    UIAnimation::PopOut(panel->transform(), EUIPageID::UIGetDiamond, std::move(pay));
}

void UIGetDiamondPresenter::DropVideoReward() {
    if (videoReward_ == 0) return;
    // Existing() is used because this also runs from the destructor, when the ad manager may be
    // gone.
    if (AdMgr* ads = AdMgr::Existing()) ads->OnRewardSuccessHandler.Remove(videoReward_);
    videoReward_ = 0;
}

}  // namespace FrameWork
