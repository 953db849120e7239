#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

// The "chapter complete" moment over the battle: a panel that pops in naming the chapter just
// finished and the one that comes next, and a white curtain that hides the change of backdrop. It
// lives outside the scenes, so it stays up while the next chapter's scene replaces the old one.
class ChapterBanner {
public:
    static constexpr const char* kTemplate = "ChapterBanner";
    static constexpr float kCurtainSeconds = 0.4f;

    ChapterBanner() = default;
    ChapterBanner(const ChapterBanner&) = delete;
    ChapterBanner& operator=(const ChapterBanner&) = delete;
    ~ChapterBanner();

    // Pops the panel in (its template loads first, a frame or so). No next chapter: the road ends there.
    void Show(const std::string& finished, const std::string& next);
    // Fades the curtain over the whole screen.
    void Cover();
    // Fades the curtain away and pops the panel out; the banner is gone afterwards.
    void Hide();

    eng::GameObject* root() const { return root_.get(); }

private:
    void Arrive(eng::GameObject& root);
    void FadeCurtain(float to) const;

    eng::Handle<eng::GameObject> root_;
    // Ends with a Hide, so that a template arriving after it is thrown away.
    std::shared_ptr<char> alive_;
    std::string finished_;
    std::string next_;
    bool covered_ = false;
};
