// UI::ShortMsg: a title with an optional subtitle, held for a while, then faded out over 0.3 s and
// closed. Its row is Const, so a scene change leaves it to finish.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "ui/UIObject.h"

namespace engine {
class CanvasGroup;
class Component;
}  // namespace engine

class UICanvas;

namespace UI {

class UIText;

class ShortMsg : public UIObject {
public:
    static constexpr float kDefaultDuration = 1.5f;
    static constexpr float kFadeSeconds = 0.3f;

    class Param : public UIObject::IParam, public std::enable_shared_from_this<Param> {
    public:
        std::string title;
        std::string subtitle;
        // Seconds of game time the message holds before it fades.
        float duration = kDefaultDuration;
        // Kept for the callers; the message does not read it.
        bool showOnBottom = false;

        int32_t PoolAmount() const override { return 3; }
        void Clear() override { title.clear(); }
        // On "UIGame", on the given canvas, or on the canvas that holds the component; null when
        // nothing opened.
        ShortMsg* Open();
        ShortMsg* Open(UICanvas* uiCanvas);
        ShortMsg* Open(engine::Component* component);
    };

    engine::Ref<UIText> textTitle;
    engine::Ref<UIText> textSubtitle;
    engine::Ref<engine::CanvasGroup> cg;

    static std::shared_ptr<Param> Set(std::string_view title, std::string_view subtitle, float duration,
                                      bool showOnBottom);
    static std::shared_ptr<Param> Set(std::string_view title, std::string_view subtitle);
    static std::shared_ptr<Param> Set(std::string_view title, float duration);
    static std::shared_ptr<Param> Set(std::string_view title);

    void OnOpen(const UIParamPtr& openParam) override;
};

}  // namespace UI
