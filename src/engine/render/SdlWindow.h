// SdlWindow: the game's desktop window (resizable, portrait by default) and its event pump. Window
// events feed the application's life: minimising or hiding pauses, restoring resumes, closing
// quits; input events become the frame's input state, positions with y up from the bottom.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/WindowLifecycle.h"

struct SDL_Window;

namespace engine {

class InputState;
class Runtime;
class Screen;

class SdlWindow {
public:
    // Throws std::runtime_error with SDL's reason when no window can be opened.
    SdlWindow(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    glm::ivec2 Size() const;
    // The display's dots per inch, or 0 when the system does not say.
    float QueryDpi() const;
    // Reads every pending event.
    void Pump(InputState& input, Runtime& runtime, Screen& screen);
    // Text inputs switch the platform's text entry on while they have focus.
    void SetTextInput(bool on);

private:
    SDL_Window* window_ = nullptr;
    WindowLifecycle lifecycle_;
    bool textInput_ = false;
};

}  // namespace engine
