// Window events to pause, resume and quit.
#include "engine/render/WindowLifecycle.h"

#include "engine/core/Runtime.h"

namespace engine {

// Turns window events into pause, resume and quit calls on the runtime. minimized_ records a pause
// made here, so Minimized followed by Hidden pauses once, and Shown without such a pause leaves
// the runtime's state alone.
void WindowLifecycle::Handle(Event event, Runtime& runtime) {
    switch (event) {
        case Event::Minimized:
        case Event::Hidden:
            if (!minimized_) {
                minimized_ = true;
                runtime.SetPaused(true);
            }
            break;
        case Event::Restored:
        case Event::Shown:
        case Event::Maximized:
            if (minimized_) {
                minimized_ = false;
                runtime.SetPaused(false);
            }
            break;
        case Event::CloseRequested:
            runtime.RequestQuit();
            break;
    }
}

}  // namespace engine
