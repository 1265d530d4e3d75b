// Cursor: the system cursor's visibility, applied to the window when one is open.
#include "engine/input/Cursor.h"

#include <SDL.h>

namespace engine {

namespace {
bool visible = true;
}

bool Cursor::Visible() {
    return visible;
}

void Cursor::SetVisible(bool on) {
    visible = on;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
