#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/ui/screens/UIGetDiamondView.h"

namespace FrameWork {

// The diamond bonus of a skill tier: taken plain when the panel has popped out, or multiplied by
// the video factor at once when a rewarded video has been watched.
class UIGetDiamondPresenter {
public:
    UIGetDiamondPresenter() = default;
    UIGetDiamondPresenter(const UIGetDiamondPresenter&) = delete;
    UIGetDiamondPresenter& operator=(const UIGetDiamondPresenter&) = delete;
    // A video still due must not pay into a page that is gone.
    ~UIGetDiamondPresenter();

    int32_t daimondNum = 0;
    UIGetDiamondView view;

    void Initialize(eng::GameObject& pageRoot);
    void SetData(float dtxt);

    void OnCloseClicked();
    void OnAdvClicked();
    void OnVedioSuccess();
    void OnOkClicked();

private:
    void PopOut(bool payPlain);
    void DropVideoReward();

    int videoReward_ = 0;  // id of the pending video callback, 0 when none
    bool paid_ = false;
    bool closing_ = false;
};

}  // namespace FrameWork
