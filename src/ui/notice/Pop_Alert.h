// UI::Pop_Alert: a one-line status text that fades out and closes; several may show at once. The
// developer cheats open it with their status strings.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/UIObject.h"

namespace engine {
class CanvasGroup;
}

namespace UI {

class UIText;

class Pop_Alert : public UIObject {
public:
    // The text to show, as the open parameter.
    class Param : public UIParam {
    public:
        explicit Param(std::string shown) : text(std::move(shown)) {}
        std::string text;
    };

    engine::Ref<UIText> text;
    // Seconds of showing: the fade's length in unscaled time, the close's in game time.
    float duration = 2.0f;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Opens an alert with the text on the canvas its row names.
    static Pop_Alert* Show(std::string_view shown);
    // What an open parameter shows: its text, the type's name for any other object, empty for none.
    static std::string ToText(const UIParamPtr& openParam);

    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;

private:
    engine::Routine AniCo(float seconds);

    engine::Routine aniCo;
};

}  // namespace UI
