// Text widget operations over one label component.
#include "ui/text/TextLabel.h"

#include "engine/core/Object.h"
#include "engine/tween/WidgetTweens.h"

namespace UI {

void TextLabel::OnCreate() {
    // A label set in the template wins over the widget's own. Overrides call this first, because
    // they use textUI right afterwards.
    if (!textUI) textUI = GetComponent<engine::Text>();
}

engine::RectTransform* TextLabel::rt() const {
    engine::Text* label = textUI.Get();
    return label ? label->GetRectTransform() : nullptr;
}

std::string TextLabel::text() const {
    engine::Text* label = textUI.Get();
    return label ? label->GetText() : std::string();
}

engine::Color TextLabel::color() const {
    engine::Text* label = textUI.Get();
    return label ? label->GetColor() : engine::Color::White();
}

void TextLabel::SetColor(engine::Color color) {
    if (engine::Text* label = textUI.Get()) label->SetColor(color);
}

float TextLabel::alpha() const {
    // Read through color(), so without a label it is the alpha of white.
    return color().a;
}

void TextLabel::SetAlpha(float alpha) {
    if (engine::Text* label = textUI.Get()) label->SetAlpha(alpha);
}

void TextLabel::SetActive(bool isOn) {
    // Acts on the object that carries the label, which may be another one than this widget's when
    // the template set textUI.
    if (engine::Text* label = textUI.Get()) label->Owner()->SetActive(isOn);
}

void TextLabel::SetEnable(bool isOn) {
    if (engine::Text* label = textUI.Get()) label->SetEnabled(isOn);
}

engine::Tween TextLabel::Fade(float endValue, float duration) {
    engine::Text* label = textUI.Get();
    return label ? engine::WidgetTweens::Alpha(*label, endValue, duration) : engine::Tween();
}

engine::Tween TextLabel::DOText(std::string endValue, float duration, bool richTextEnabled,
                                engine::ScrambleMode scrambleMode, std::string_view /*scrambleChars*/) {
    engine::Text* label = textUI.Get();
    // Without a label the caller still gets a Tween, just an empty one, as with Fade.
    if (label == nullptr) return engine::Tween();
    return engine::WidgetTweens::TextTo(*label, std::move(endValue), duration, richTextEnabled, scrambleMode);
}

// Leaves any followed id alone. LangLabel writes looked-up texts through here and clears its id
// only in WriteText, so a label showing an id's text goes on following it.
void TextLabel::WriteLabel(std::string_view str) {
    if (engine::Text* label = textUI.Get()) label->SetText(std::string(str));
}

}  // namespace UI
