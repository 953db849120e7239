#include "engine/render/Clipboard.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace eng {

// SDL's clipboard needs the video subsystem, which only a window brings up.
bool Clipboard::System() const { return useDevice_ && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void Clipboard::SetText(const std::string& text) {
    text_ = text;
    if (System() && SDL_SetClipboardText(text.c_str()) != 0)
        log::Warning(std::string("the clipboard did not take the text: ") + SDL_GetError());
}

std::string Clipboard::GetText() const {
    if (!System()) return text_;
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

}  // namespace eng
