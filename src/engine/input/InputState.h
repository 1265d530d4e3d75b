// InputState: the keyboard, mouse and touches as they stand in the current frame, positions in
// pixels with y up from the bottom of the screen. Events change it during the frame's events
// step; reads during the rest of the frame see the same values ("down this frame" stays true
// until the next frame begins).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // small and stable while the finger is down: 0 for the first
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// A pointer the event system follows: the mouse (id -1) or a touch (its finger id).
struct PointerSample {
    int id = -1;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    bool held = false;      // down at the end of the frame's events
};

class InputState {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kMousePointerId = -1;

    // Starts a frame: down and up flags clear, deltas go to zero, ended touches leave, the rest
    // become stationary.
    void BeginFrame();
    void Apply(const InputEvent& event);
    // Events kept for the next frame's events step, applied in order after the platform's.
    void Queue(InputEvent event) { queued_.push_back(std::move(event)); }
    void ApplyQueued();

    bool GetKey(Key key) const { return keys_[Index(key)].held; }
    bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
    bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
    bool AnyKeyDown() const { return anyKeyDown_; }
    // Escape on desktop.
    bool BackKeyDown() const { return GetKeyDown(Key::Escape); }

    // Whether the mouse has been seen at all (a touch-only device has none).
    bool MousePresent() const { return mousePresent_; }
    glm::vec2 MousePosition() const { return mousePosition_; }
    glm::vec2 MouseDelta() const { return mousePosition_ - mouseFrameStart_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 WheelDelta() const { return wheel_; }

    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at an index, or a default one when out of range.
    Touch GetTouch(int index) const;

    // Text typed this frame (UTF-8), for text inputs.
    const std::string& TypedText() const { return typed_; }

    // The pointers the event system follows this frame: the mouse's left button, then the touches.
    std::vector<PointerSample> Pointers() const;

private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct TouchSlot {
        int64_t finger;
        Touch touch;
        glm::vec2 frameStart;
        bool began = false;
        bool ended = false;
    };
    static size_t Index(Key key);
    TouchSlot* FindTouch(int64_t finger);
    void ReleaseAll();

    std::array<Button, static_cast<size_t>(Key::Count)> keys_{};
    bool anyKeyDown_ = false;
    bool mousePresent_ = false;
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseFrameStart_{0.0f};
    std::array<Button, kMouseButtons> mouse_{};
    glm::vec2 wheel_{0.0f};
    std::vector<TouchSlot> slots_;
    std::vector<Touch> touches_;
    std::string typed_;
    std::deque<InputEvent> queued_;
};

}  // namespace engine
