// WindowLifecycle: what the window's own events mean for the application: minimising or hiding
// pauses it, restoring or showing resumes it (only after a pause the window caused), and a close
// request quits at the end of the frame.
#pragma once

namespace engine {

class Runtime;

class WindowLifecycle {
public:
    enum class Event { Minimized, Hidden, Restored, Shown, Maximized, CloseRequested };

    void Handle(Event event, Runtime& runtime);
    bool Minimized() const { return minimized_; }

private:
    bool minimized_ = false;
};

}  // namespace engine
