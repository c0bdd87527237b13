#include <platform/base/VClipBoardHelper.h>

#include <SDL.h>

namespace {
std::string& KeptText() {
    static std::string* s_pText = new std::string();
    return *s_pText;
}
} // namespace

bool VClipBoardHelper::SetText(const std::string& text) {
    KeptText() = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_SetClipboardText(text.c_str());
    return true;
}

const std::string& VClipBoardHelper::GetText() { return KeptText(); }
