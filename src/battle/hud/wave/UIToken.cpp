// UI::UIToken: the straight flight of an experience token to its panel target.
#include "battle/hud/wave/UIToken.h"

#include <algorithm>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace UI {

void UIToken::Activate(glm::vec3 position, engine::Transform* target, std::function<void()> onComplete) {
    recycled_ = false;
    if (flight_) StopRoutine(flight_);
    flight_ = engine::Routine();
    target_ = target != nullptr ? &target->Owner() : nullptr;
    onComplete_ = std::move(onComplete);
    Owner()->SetActive(true);
    Tf().SetPosition(position);
    if (target == nullptr) {
        Arrive();
        return;
    }
    flight_ = StartRoutine(FlyCo(position));
}

engine::Routine UIToken::FlyCo(glm::vec3 from) {
    float elapsed = 0.0f;
    while (elapsed < FLIGHT_SECONDS) {
        co_await engine::wait::NextFrame{};
        elapsed += engine::Time::Delta();
        engine::Object* target = target_.Get();
        if (target == nullptr) break;  // the panel went away: the token has nowhere to go
        const float t = std::min(elapsed / FLIGHT_SECONDS, 1.0f);
        Tf().SetPosition(from + (target->Tf().Position() - from) * t);
    }
    flight_ = engine::Routine();  // over: the recycle on arrival has nothing to stop
    Arrive();
}

void UIToken::Arrive() {
    // The callback goes first out of the token: the recycle below must not drop it mid-call.
    std::function<void()> done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
    Recycle();
}

void UIToken::Recycle() {
    if (recycled_) return;
    recycled_ = true;
    if (flight_) StopRoutine(flight_);
    flight_ = engine::Routine();
    onComplete_ = nullptr;
    target_ = nullptr;
    if (auto* pools = Velmora::PoolingSystem::PoolMan::In())
        pools->Put<UIToken>(PoolFactory::POOL_OBJ_UIToken, this);
}

}  // namespace UI
