// UI::TextLabel: the part every text widget of the game shares: the UIText operations mapped
// straight onto one label component (plain or rich text).
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/text/UIText.h"

namespace UI {

class TextLabel : public UIText {
public:
    // The label drawn; when a template leaves it empty, the text component of the widget's own
    // object is taken at creation.
    engine::Ref<engine::Text> textUI;

    engine::RectTransform* rt() const override;
    std::string text() const override;
    engine::Color color() const override;
    void SetColor(engine::Color color) override;
    float alpha() const override;
    void SetAlpha(float alpha) override;
    void SetActive(bool isOn) override;
    void SetEnable(bool isOn) override;
    engine::Tween Fade(float endValue, float duration) override;
    engine::Tween DOText(std::string endValue, float duration, bool richTextEnabled = true,
                         engine::ScrambleMode scrambleMode = engine::ScrambleMode::None,
                         std::string_view scrambleChars = {}) override;

    void OnCreate() override;

protected:
    // The label component's own text, for the widgets that keep following an id.
    void WriteLabel(std::string_view str);
};

}  // namespace UI
