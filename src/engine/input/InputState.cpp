// Input state through a frame.
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

// Folds a stream of input events into the state that game code reads during a frame. BeginFrame
// clears what belongs to a single frame, Apply then changes the state event by event, directly or
// through ApplyQueued, and the getters read the outcome. BeginFrame has to run before the frame's
// first Apply, or it would wipe the fresh flags. Touches live in slots_ under the platform's
// finger id, and touches_ is a plain copy rebuilt after each change. Index sends a value outside
// the enum to entry 0, Key::Unknown, so key lookups stay inside the array.
size_t InputState::Index(Key key) {
    auto index = static_cast<size_t>(key);
    return index < static_cast<size_t>(Key::Count) ? index : 0;
}

void InputState::BeginFrame() {
    for (Button& key : keys_)
        key.down = key.up = false;
    for (Button& button : mouse_)
        button.down = button.up = false;
    anyKeyDown_ = false;
    wheel_ = glm::vec2(0.0f);
    // The mouse delta counts from here: with a start at (10, 10), moves to (14, 10) and (20, 10)
    // in one frame give (10, 0).
    mouseFrameStart_ = mousePosition_;
    typed_.clear();
    // An ended touch stays through the frame it ended in, so readers can see its last phase, and
    // leaves only now.
    std::erase_if(slots_, [](const TouchSlot& slot) { return slot.ended; });
    for (TouchSlot& slot : slots_) {
        slot.began = false;
        slot.frameStart = slot.touch.position;
        slot.touch.deltaPosition = glm::vec2(0.0f);
        slot.touch.phase = TouchPhase::Stationary;
    }
    touches_.clear();
    for (const TouchSlot& slot : slots_)
        touches_.push_back(slot.touch);
}

InputState::TouchSlot* InputState::FindTouch(int64_t finger) {
    for (TouchSlot& slot : slots_) {
        // Skipping ended slots lets a finger id that comes back within the same frame start a new
        // touch instead of reviving the old one.
        if (slot.finger == finger && !slot.ended) return &slot;
    }
    return nullptr;
}

void InputState::ReleaseAll() {
    for (Button& key : keys_) {
        // Only what was held reports an up, so a key that was not down gives no false release.
        if (key.held) key.up = true;
        key.held = false;
    }
    for (Button& button : mouse_) {
        if (button.held) button.up = true;
        button.held = false;
    }
    for (TouchSlot& slot : slots_) {
        slot.ended = true;
        slot.touch.phase = TouchPhase::Canceled;
    }
}

void InputState::Apply(const InputEvent& e) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case Type::KeyDown: {
            Button& key = keys_[Index(e.key)];
            // Key repeat sends further KeyDown events for a held key; they must not count as new
            // presses.
            if (!key.held) {
                key.down = true;
                anyKeyDown_ = true;
            }
            key.held = true;
            break;
        }
        case Type::KeyUp: {
            Button& key = keys_[Index(e.key)];
            // A press and release within one frame leave down and up both true and held false, so
            // a quick tap is not lost.
            if (key.held) key.up = true;
            key.held = false;
            break;
        }
        case Type::MouseMove:
            mousePresent_ = true;
            mousePosition_ = e.position;
            break;
        case Type::MouseDown:
        case Type::MouseUp: {
            // When a button event is the first sign of the mouse, the frame start moves along with
            // it; otherwise the delta would be a jump from (0, 0).
            if (!mousePresent_) mouseFrameStart_ = e.position;
            mousePresent_ = true;
            mousePosition_ = e.position;
            // The position above is taken even when the button is not one of the tracked ones.
            if (e.button < 0 || e.button >= kMouseButtons) break;
            Button& button = mouse_[static_cast<size_t>(e.button)];
            if (e.type == Type::MouseDown) {
                if (!button.held) button.down = true;
                button.held = true;
            } else {
                if (button.held) button.up = true;
                button.held = false;
            }
            break;
        }
        case Type::Wheel:
            wheel_ += e.wheel;
            break;
        case Type::TouchDown: {
            // A second down for a finger that is still down changes nothing.
            if (FindTouch(e.finger)) break;
            // The smallest id no finger holds, as touch screens number them.
            int id = 0;
            // Slots that ended this frame still occupy their id. With 0 just lifted and 1 held, a
            // new finger gets 2; a frame later it would get 0.
            while (std::any_of(slots_.begin(), slots_.end(),
                               [&](const TouchSlot& s) { return s.touch.fingerId == id; })) {
                ++id;
            }
            TouchSlot slot{e.finger, Touch{id, e.position, glm::vec2(0.0f), TouchPhase::Began}, e.position,
                           true, false};
            slots_.push_back(slot);
            break;
        }
        case Type::TouchMove:
            if (TouchSlot* slot = FindTouch(e.finger)) {
                slot->touch.position = e.position;
                // Measured from the frame's start, not from the last event, so several moves in a
                // frame add up.
                slot->touch.deltaPosition = e.position - slot->frameStart;
                // Began outlasts moves in the same frame, so a reader that looks once per frame
                // still sees the touch start.
                if (slot->touch.phase != TouchPhase::Began) slot->touch.phase = TouchPhase::Moved;
            }
            break;
        case Type::TouchUp:
        case Type::TouchCancel:
            if (TouchSlot* slot = FindTouch(e.finger)) {
                slot->touch.position = e.position;
                slot->touch.deltaPosition = e.position - slot->frameStart;
                slot->touch.phase = e.type == Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                slot->ended = true;
            }
            break;
        case Type::Text:
            typed_ += e.text;
            break;
        case Type::FocusLost:
            ReleaseAll();
            break;
    }
    touches_.clear();
    for (const TouchSlot& slot : slots_)
        touches_.push_back(slot.touch);
}

void InputState::ApplyQueued() {
    while (!queued_.empty()) {
        InputEvent event = std::move(queued_.front());
        queued_.pop_front();
        Apply(event);
    }
}

bool InputState::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouse_[static_cast<size_t>(button)].held;
}
bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouse_[static_cast<size_t>(button)].down;
}
bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouse_[static_cast<size_t>(button)].up;
}

Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) return {};
    return touches_[static_cast<size_t>(index)];
}

std::vector<PointerSample> InputState::Pointers() const {
    std::vector<PointerSample> out;
    if (mousePresent_) {
        const Button& left = mouse_[0];
        // Touch ids count up from 0, so the mouse's -1 cannot collide with one.
        out.push_back({kMousePointerId, mousePosition_, MouseDelta(), left.down, left.up, left.held});
    }
    for (const TouchSlot& slot : slots_) {
        // A canceled touch also counts as released here; only its phase in Touches tells the two
        // apart.
        out.push_back({slot.touch.fingerId, slot.touch.position, slot.touch.deltaPosition, slot.began,
                       slot.ended, !slot.ended});
    }
    return out;
}

}  // namespace engine
