// Animator: plays an animator controller's states on its object: each state's clip keys
// properties of the object and its descendants and calls named handlers at its event times;
// triggers and exit times move it between states. Advanced in the frame's animation step while
// enabled on an active object (scaled game time unless asked otherwise); each time it is enabled it
// starts again in the controller's default state.
//
// Handlers are registered by name, usually by components of the same object in OnCreate:
//   animator->AddEventHandler("OnCompleteAppear", this, &PopCardBox::OnCompleteAppear);
// A handler whose owner is destroyed is skipped; an event nobody handles logs one warning per name.
// A handler may Play another state: the rest of the old state's events in that frame are dropped.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/animator/AnimatorController.h"
#include "engine/render/animator/AnimatorProperties.h"

namespace engine {

class Object;

// An event keyed into a clip, as it is handed to its handlers.
struct AnimatorEvent {
    std::string function;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float time = 0;     // seconds into the clip
    std::string state;  // the state playing it
};

class Animator : public Component {
public:
    using Handler = std::function<void(const AnimatorEvent&)>;

    Animator() = default;
    // Copies take the controller and settings; handlers, triggers and the state are their own.
    Animator(const Animator& other);

    // By resource path (see AnimatorController::Load); false when it cannot be loaded.
    bool SetController(std::string_view resourcePath);
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& Controller() const { return controller_; }

    // Enters a state at once (its start pose applied, state-enter raised), at a point of its first
    // pass (0..1). False (logged) for a state the controller lacks.
    bool Play(std::string_view state, float normalizedTime = 0);
    // Set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Multiplies the states' own speeds; 0 holds.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
    bool UnscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    // "" before it has a state.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    // Passes of the state's clip played (1.0: the end of the first pass; not wrapped).
    float NormalizedTime() const;

    // Raised each time a state is entered (the state's "data" rides along).
    Event<Animator&, const AnimatorStateData&> onStateEnter;

    void AddEventHandler(std::string function, const Lifetime& owner, Handler handler);
    template <class T>
    void AddEventHandler(std::string function, T* owner, void (T::*method)()) {
        AddEventHandler(std::move(function), *owner,
                        [owner, method](const AnimatorEvent&) { (owner->*method)(); });
    }
    template <class T>
    void AddEventHandler(std::string function, T* owner, void (T::*method)(const AnimatorEvent&)) {
        AddEventHandler(std::move(function), *owner,
                        [owner, method](const AnimatorEvent& e) { (owner->*method)(e); });
    }
    // Removes every handler the owner registered; returns how many.
    int RemoveEventHandlers(const Lifetime& owner);

    // Advances by hand (tests); the frame does this by itself while enabled.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<Object> target;
        const AnimatorProperties::Writer* writer = nullptr;
    };
    struct HandlerEntry {
        std::string function;
        Ref<Lifetime> owner;
        Handler handler;
    };

    void Enter(int state, float normalizedTime);
    bool TryTransitions();
    void Sample();
    // Events of the clip between two state times; false when a handler changed the state.
    bool FireEvents(double from, double to, bool includeLow);
    bool Dispatch(const AnimatorEventKey& key);
    double Duration() const;

    AnimatorControllerPtr controller_;
    float speed_ = 1.0f;
    bool unscaled_ = false;
    int state_ = -1;
    double time_ = 0;  // seconds in the state (not wrapped)
    bool begun_ = false;
    unsigned entries_ = 0;  // states entered so far: tells when a handler switched state
    std::vector<std::string> triggers_;
    std::vector<Binding> bindings_;  // one per curve of the current clip
    std::vector<HandlerEntry> handlers_;
    std::vector<std::string> warned_;
};

}  // namespace engine
