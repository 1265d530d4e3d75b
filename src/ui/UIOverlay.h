// UIOverlay: the second canvas, named "UIOverlay".
#pragma once

#include "ui/UICanvas.h"

class UIOverlay : public UICanvas {
public:
    static constexpr const char* canvasName = "UIOverlay";
    // The registered "UIOverlay" canvas, or null.
    static UICanvas* In() { return UICanvas::Get(canvasName); }
};
