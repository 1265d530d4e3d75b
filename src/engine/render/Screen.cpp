// Screen metrics.
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/render/View.h"

namespace engine {

// Keeps the surface size at 1 x 1 or more and replaces a dpi of 0 or below with the default.
Screen::Screen(int width, int height, float dpi)
    : width_(std::max(1, width)), height_(std::max(1, height)), dpi_(dpi) {
    if (dpi_ <= 0) dpi_ = kDefaultDpi;
}

// Built on each call, so without a set area it follows later size changes.
Rect Screen::SafeArea() const {
    return safeArea_.value_or(Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)});
}

void Screen::SetSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Screen::SetDpi(float dpi) {
    if (dpi > 0) dpi_ = dpi;
}

const Screen& Screen::Current() {
    // Static because a reference to it is returned.
    static const Screen fallback;
    View* view = View::Current();
    return view ? view->GetScreen() : fallback;
}

}  // namespace engine
