// Pop_BlindFocus: the tutorial's focus popup. It dims the screen except a hole that shrinks onto a
// target in 0.25 s and follows it; a tap on the hole presses the framed button and closes, or the
// popup closes by itself after a set time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIObject.h"

namespace UI {

class Pop_BlindFocus : public UIObject {
public:
    class Param : public UIObject::IParam, public std::enable_shared_from_this<Param> {
    public:
        // The hole follows this object's world position each frame; null stays put.
        engine::Ref<engine::Object> followTarget;
        glm::vec3 targetPos{0.0f};
        // Pressed by the popup when the player taps the hole.
        engine::Ref<engine::Button> targetButton;
        std::function<void()> onFocusAnimComplete;
        // Runs on a tap, before the target button's own handlers.
        std::function<void()> onClose;
        // Seconds of game time after which the popup closes by itself, taps ignored; 0 or less: tap mode.
        float timer = 0.0f;
        // No tap target at all.
        bool isFocusOnly = false;
        // The target's width and height; the hole is 10 units larger each way.
        glm::vec2 size{6000.0f, 6000.0f};
        // targetPos is a point of the dungeon seen by the main camera.
        bool isWorldTarget = false;

        Param() { Clear(); }
        int32_t PoolAmount() const override { return 1; }
        void Clear() override;
        // Opens the popup on UIGame; null when nothing opened.
        Pop_BlindFocus* Open();
    };

    static constexpr float kFocusSeconds = 0.25f;
    static constexpr float kMargin = 10.0f;
    static constexpr float kOpenSize = 6000.0f;

    // The tap target over the hole.
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Object> followTarget;

    // Tap mode on a button: a tap calls onClose, presses the button, closes.
    static std::shared_ptr<Param> Set(engine::Button* targetButton, std::function<void()> onFucsAnimComplete,
                                      std::function<void()> onClose);
    // Timed on a button: taps do nothing.
    static std::shared_ptr<Param> SetTimer(engine::Button* targetButton, float time);
    // Timed on a rectangle, no follow.
    static std::shared_ptr<Param> SetTimer(engine::RectTransform* rect, float time);
    // Tap closes only; with isFocusOnly nothing reacts to taps.
    static std::shared_ptr<Param> SetFocus(engine::RectTransform* rect, bool isFocusOnly);
    // A point of the dungeon: timed, or tap-to-close when time is 0.
    static std::shared_ptr<Param> SetWorldFocus(glm::vec3 worldTargetPos, float width, float height,
                                                float time);

    // The current opening's parameter, or null.
    std::shared_ptr<Param> focusParam() const;

    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;
    void OnUpdate() override;
    // Widens the hole to 6000 x 6000 in 0.25 s without closing.
    void StopFocus();

    void Reset() override;

private:
    void OnTap();
    void Focus(const Param& p);
};

}  // namespace UI
