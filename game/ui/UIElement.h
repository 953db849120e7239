#pragma once

#include <string>
#include <type_traits>

#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "game/assets/ResMgr.h"
#include "game/assets/SOUND_NAME.h"
#include "game/assets/SoundMgr.h"

namespace FrameWork {

// What the shop and boost pages do to the elements they found: each call does nothing when the
// element is gone (a template without it already warned when it was looked up).
struct UIElement {
    template <class T>
    static void SetShown(const eng::Handle<T>& element, bool shown) {
        if (T* e = element.get()) {
            if constexpr (std::is_same_v<T, eng::GameObject>)
                e->SetActive(shown);
            else
                e->gameObject().SetActive(shown);
        }
    }
    template <class T>
    static bool Shown(const eng::Handle<T>& element) {
        const T* e = element.get();
        if constexpr (std::is_same_v<T, eng::GameObject>)
            return e && e->activeSelf();
        else
            return e && e->gameObject().activeSelf();
    }
    static void SetText(const eng::Handle<eng::Label>& label, std::string text) {
        if (eng::Label* l = label.get()) l->text = std::move(text);
    }
    static void SetText(const eng::Handle<eng::RichLabel>& label, std::string text) {
        if (eng::RichLabel* l = label.get()) l->SetText(std::move(text));
    }
    // The sprite under key, onto the image when it arrives (a later frame) and the image still exists.
    static void LoadIcon(const eng::Handle<eng::Image>& image, const std::string& key) {
        ResMgr::Instance().LoadAssetsAsync<eng::SpriteAsset>(key, [image](const eng::SpriteAsset& sprite) {
            if (eng::Image* i = image.get()) i->SetSprite(sprite.file.string());
        });
    }
    static void PlayButton() { SoundMgr::Instance().playEffect(SOUND_NAME::BTN_EFFECT); }
};

}  // namespace FrameWork
