// Cooler: runs an action at most once per key within a cool-down. The cooler is placed in a scene;
// while none is alive nothing runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/SafeCoroutine.h"

class Cooler : public engine::Component {
public:
    using Action = std::function<void()>;

    // One key that is cooling.
    struct Data {
        std::string key;
        float delay = 0;  // seconds of scaled game time
        Action action;
        std::unique_ptr<SafeCoroutine> safeCo;  // hosted on the cooler; runs the cool-down
    };

    // The live cooler, or null.
    static Cooler* In() { return in_.Get(); }

    // Runs the action at once unless the key is cooling, then keeps the key cooling for `delay`
    // seconds of scaled game time. The key is entered before the action runs, so an action that
    // asks for its own key again is not run twice. Nothing happens while no cooler is alive. A
    // cooler deactivated meanwhile stops its cool-downs, and their keys stay cooling.
    static void TryAction(float delay, const std::string& key, Action action);

    Cooler() = default;
    // A copied cooler starts with no key cooling: the cool-downs belong to the original's routines.
    Cooler(const Cooler& other) : engine::Component(other) {}

    bool IsCooling(const std::string& key) const { return actions.contains(key); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    static engine::Routine Cooling(Cooler* self, float delay, std::string key);

    static inline engine::Ref<Cooler> in_;
    std::unordered_map<std::string, Data> actions;
};
