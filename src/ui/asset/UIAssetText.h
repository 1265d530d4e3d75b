// UI::UIAssetText: a floating amount text from the timed keyed pool; it rises or sinks, fades out
// and hands itself back to the pool under its key.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "app/timedpool/Poolobject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Object;
}

namespace UI {

class RichTxt;

class UIAssetText : public DevelopeCommon::Poolobject {
public:
    engine::Ref<RichTxt> tmpTxt;
    engine::Ref<engine::Object> trfMove;  // the child that rises or sinks

    void SetPoolKey(std::string key) { poolKey = std::move(key); }

    // Back at its resting placement and white; the text returns by itself, so life_time is unused.
    void Activate(float life_time) override;
    // Moves trfMove 20 units up (isUP) or down over 0.5 s while the text fades out over 1 s, then
    // returns to the pool 1 s from now (seconds of game time).
    void ShowText(bool isUP, std::string_view val, engine::Color col);
    // Cancels the pending return, lands the tweens, resets and hands the object back to the pool.
    void Recycle() override;
    // Lands the running move and fade at their ends.
    void ClearTween();

    void OnDisable() override;

    static constexpr float kMoveDistance = 20.0f;  // units in the parent's space
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kRecycleSeconds = 1.0f;
    static constexpr const char* kRecycleCall = "Recycle";

private:
    void ResetLook();
};

}  // namespace UI
