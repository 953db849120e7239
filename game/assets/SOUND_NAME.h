#pragma once

namespace FrameWork {

// The game's fixed sounds; each name is also the asset key of its clip.
struct SOUND_NAME {
    static constexpr const char* MAIN_MENU = "bj";
    static constexpr const char* BTN_EFFECT = "button";
    static constexpr const char* GAME_MUSIC = "ingame";
    static constexpr const char* BONUS_EFFECT = "coin";
    static constexpr const char* MENU_SHOW = "menu_show";
    static constexpr const char* MENU_OUT = "menu_out";
};

}  // namespace FrameWork
