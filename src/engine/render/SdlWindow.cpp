// The SDL window and the translation of its events.
#include "engine/render/SdlWindow.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Connects one SDL window to the engine: opens it, answers questions about it and turns SDL's
// event queue into engine calls. Pump drains the queue and sends each event one of three ways:
// life events to lifecycle_ with the Runtime, size changes to the Screen, and keys, text, mouse
// and touch to the InputState. ToKey and ToButton translate SDL's codes on the way in. SDL counts
// y downwards from the top, so positions are turned over before they leave Pump. The constructor
// starts SDL's video and event subsystems and the destructor stops them, so SDL calls belong
// between the two.
Key ToKey(SDL_Keycode code) {
    // The ranges rely on Key listing its letters, digits and function keys in the same unbroken
    // order as SDL: SDLK_c is SDLK_a + 2, so it becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        // Android's back button arrives as this key code, so it acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_INSERT:
            return Key::Insert;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_MINUS:
            return Key::Minus;
        case SDLK_EQUALS:
            return Key::Equals;
        case SDLK_BACKQUOTE:
            return Key::Backquote;
        case SDLK_COMMA:
            return Key::Comma;
        case SDLK_PERIOD:
            return Key::Period;
        case SDLK_SLASH:
            return Key::Slash;
        // Unmapped keys share Key::Unknown, and Pump still applies their presses and releases.
        default:
            return Key::Unknown;
    }
}

// SDL numbers the middle button 2 and the right one 3, while the engine wants right as 1 and
// middle as 2, so subtracting one would swap them. Other buttons give -1, which Pump drops.
int ToButton(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) {
        // The reason is copied before the subsystems stop, since later SDL calls may replace the
        // error text. They are stopped here because a constructor that throws never reaches its
        // destructor.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + reason);
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // Text entry is on only while a text input has focus, so plain key presses stay plain.
    SDL_StopTextInput();
}

SdlWindow::~SdlWindow() {
    if (window_) SDL_DestroyWindow(window_);
    // SDL counts subsystem starts, so this undoes only the constructor's own start. The window has
    // to be destroyed first, while video is still running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::Size() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

float SdlWindow::QueryDpi() const {
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    // A negative display index means SDL cannot place the window, and the test stops there without
    // asking for a DPI. The value taken is SDL's diagonal DPI; the horizontal and vertical ones
    // are not requested.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return 0.0f;
    return dpi;
}

void SdlWindow::SetTextInput(bool on) {
    // textInput_ mirrors SDL's state, starting false to match the SDL_StopTextInput in the
    // constructor. Repeated calls with the same value therefore never reach SDL; switching text
    // entry elsewhere would put the two out of step.
    if (on == textInput_) return;
    textInput_ = on;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void SdlWindow::Pump(InputState& input, Runtime& runtime, Screen& screen) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Read again for each event, because a size change earlier in the same batch gives the
        // screen a new height and later positions must be turned over with that one.
        const int height = screen.Height();
        auto flip = [&](int x, int y) {
            // Pixel rows run from 0 to height - 1, hence the extra 1: at height 640, SDL's top row
            // 0 becomes 639 and its bottom row 639 becomes 0.
            return glm::vec2(static_cast<float>(x), static_cast<float>(height - 1 - y));
        };
        switch (event.type) {
            case SDL_QUIT:
                // Closing the last window makes SDL send both its window close event and SDL_QUIT,
                // so lifecycle_ can receive CloseRequested twice for one click.
                lifecycle_.Handle(WindowLifecycle::Event::CloseRequested, runtime);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        lifecycle_.Handle(WindowLifecycle::Event::Minimized, runtime);
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                        lifecycle_.Handle(WindowLifecycle::Event::Hidden, runtime);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        lifecycle_.Handle(WindowLifecycle::Event::Restored, runtime);
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        lifecycle_.Handle(WindowLifecycle::Event::Shown, runtime);
                        break;
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        lifecycle_.Handle(WindowLifecycle::Event::Maximized, runtime);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        screen.SetSize(event.window.data1, event.window.data2);
                        break;
                    // Losing focus goes to the input only; a window that is still visible raises
                    // no lifecycle event here.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        input.Apply(InputEvent::Make(InputEvent::Type::FocusLost));
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        lifecycle_.Handle(WindowLifecycle::Event::CloseRequested, runtime);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so a held key gives one press until its release.
                // Repeated characters still arrive through SDL_TEXTINPUT while text entry is on.
                if (!event.key.repeat) input.Apply(InputEvent::KeyPress(ToKey(event.key.keysym.sym)));
                break;
            case SDL_KEYUP:
                input.Apply(InputEvent::KeyRelease(ToKey(event.key.keysym.sym)));
                break;
            case SDL_TEXTINPUT:
                input.Apply(InputEvent::Typed(event.text.text));
                break;
            case SDL_MOUSEMOTION:
                // Touches also arrive as mouse events; they are read as touches instead.
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                    input.Apply(InputEvent::MouseMove(flip(event.motion.x, event.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                int button = ToButton(event.button.button);
                // This break leaves the switch, not the loop, so the remaining events are still
                // read.
                if (button < 0) break;
                glm::vec2 at = flip(event.button.x, event.button.y);
                input.Apply(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(at, button)
                                                              : InputEvent::MouseUp(at, button));
                break;
            }
            case SDL_MOUSEWHEEL:
                if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                    // The precise amounts keep the fractions that smooth wheels and touchpads
                    // send. The position is the last one the input state knows.
                    input.Apply(InputEvent::Wheel({event.wheel.preciseX, event.wheel.preciseY},
                                                  input.MousePosition()));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window from 0 to 1, so they are scaled by
                // the screen size instead of going through flip: y 0.25 at height 640 becomes 480.
                glm::vec2 at(event.tfinger.x * screen.Width(), (1.0f - event.tfinger.y) * screen.Height());
                auto finger = static_cast<int64_t>(event.tfinger.fingerId);
                if (event.type == SDL_FINGERDOWN) input.Apply(InputEvent::TouchDown(finger, at));
                if (event.type == SDL_FINGERMOTION) input.Apply(InputEvent::TouchMove(finger, at));
                if (event.type == SDL_FINGERUP) input.Apply(InputEvent::TouchUp(finger, at));
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
