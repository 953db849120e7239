/*
 * Shows a banner whose template loads asynchronously, so calls can come before its object exists.
 * Show stores the texts and starts the load, Arrive fills them in, and Cover leaves covered_ set
 * so that Arrive can catch up on a curtain asked for too early. Hide gives up the handle first and
 * lets the closing tweens finish on their own.
 */
#include "game/combat/ChapterBanner.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/assets/ResMgr.h"
#include "game/ui/UIAnimation.h"

namespace {

// A path or label the template lacks is passed over without a message.
void SetText(eng::GameObject& root, const char* path, const std::string& text) {
    if (eng::GameObject* found = root.Find(path))
        if (auto* label = found->GetComponent<eng::Label>()) label->text = text;
}

}  // namespace

// The root was taken out of scene unloading, so it has to be destroyed here if Hide has not
// already let go of it.
ChapterBanner::~ChapterBanner() {
    if (eng::GameObject* root = root_.get()) root->world().Destroy(root);
}

void ChapterBanner::Show(const std::string& finished, const std::string& next) {
    finished_ = finished;
    next_ = next;
    covered_ = false;
    alive_ = std::make_shared<char>();
    FrameWork::ResMgr::Instance().LoadAndInstantiateAsset(
        kTemplate, [this, alive = std::weak_ptr<char>(alive_)](eng::GameObject* root) {
            // The token has expired after a Hide, a later Show or the banner's destruction. It is
            // tested before this is touched, since the banner itself may be gone.
            if (alive.expired()) {
                root->world().Destroy(root);
                return;
            }
            Arrive(*root);
        });
}

void ChapterBanner::Arrive(eng::GameObject& root) {
    root.world().DontDestroyOnLoad(&root);
    root_ = &root;
    SetText(root, "Panel/Title", "Chapter complete!");
    SetText(root, "Panel/Chapter", finished_);
    // After the last chapter nothing comes next: its last wall stands again.
    SetText(root, "Panel/Next", next_.empty() ? "The road ends here: its last wall stands again" : "Next: " + next_);
    if (eng::GameObject* panel = root.Find("Panel")) FrameWork::UIAnimation::PopIn(panel->transform()).SetLink(*panel);
    if (covered_) FadeCurtain(1);
}

void ChapterBanner::Cover() {
    covered_ = true;
    FadeCurtain(1);
}

void ChapterBanner::Hide() {
    alive_.reset();
    eng::GameObject* root = root_.get();
    // Cleared before the tweens start, so that later calls no longer reach the closing object;
    // from here the completion callback's own handle keeps track of it.
    root_.reset();
    if (!root) return;
    eng::GameObject* panel = root->Find("Panel");
    if (!panel) {
        root->world().Destroy(root);
        return;
    }
    // The panel shrinks in 0.2 s and the curtain takes 0.4 s, so the root is destroyed only after
    // the panel has finished.
    eng::Engine::Get().tweens().Scale(panel->transform(), {0.5f, 0.5f, 0.5f}, 0.2f).SetEase(eng::Ease::InCubic).SetLink(*root);
    if (eng::GameObject* curtain = root->Find("Curtain"))
        if (auto* image = curtain->GetComponent<eng::Image>())
            eng::Fade(eng::Engine::Get().tweens(), *image, 0, kCurtainSeconds).OnComplete([root = eng::Handle<eng::GameObject>(root)] {
                if (eng::GameObject* gone = root.get()) gone->world().Destroy(gone);
            });
}

void ChapterBanner::FadeCurtain(float to) const {
    eng::GameObject* root = root_.get();
    eng::GameObject* curtain = root ? root->Find("Curtain") : nullptr;
    if (auto* image = curtain ? curtain->GetComponent<eng::Image>() : nullptr)
        eng::Fade(eng::Engine::Get().tweens(), *image, to, kCurtainSeconds);
}
