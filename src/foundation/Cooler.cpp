// Cooler: the keyed cool-downs.
#include "foundation/Cooler.h"

#include "foundation/YieldCache.h"

void Cooler::TryAction(float delay, const std::string& key, Action action) {
    Cooler* cooler = In();
    if (cooler == nullptr || cooler->actions.contains(key)) return;
    Data& data = cooler->actions[key];
    data.key = key;
    data.delay = delay;
    data.action = action;
    data.safeCo = std::make_unique<SafeCoroutine>(cooler);
    SafeCoroutine* safeCo = data.safeCo.get();
    if (action) action();
    // The action may have destroyed the cooler, and its data with it.
    auto entered = cooler->actions.find(key);
    if (In() != cooler || entered == cooler->actions.end() || entered->second.safeCo.get() != safeCo) return;
    safeCo->StartCoroutine(Cooling(cooler, delay, key));
}

engine::Routine Cooler::Cooling(Cooler* self, float delay, std::string key) {
    co_await YieldCache::WaitForSeconds(delay);
    // The last thing it does: the key's guard, which holds this routine, goes with it.
    self->actions.erase(key);
}

void Cooler::OnCreate() {
    in_ = this;
}

void Cooler::OnDestroy() {
    // Its routines have stopped with it; a newer cooler stays registered.
    actions.clear();
    if (in_.GetEvenIfDead() == this) in_ = nullptr;
}
