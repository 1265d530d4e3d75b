// Cursor: whether the system's mouse cursor is shown over the window. Without a window only the
// setting is kept (headless runs and tests read it back).
#pragma once

namespace engine {

class Cursor {
public:
    static bool Visible();
    static void SetVisible(bool visible);
};

}  // namespace engine
