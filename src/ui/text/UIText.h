// UI::UIText: the one text widget through which every label is written, whatever component draws
// it and whether it follows a text id; with chaining setters, number setters and the stick-out
// punch that counters play when their value changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/render/Color.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "foundation/SceneObjectEx.h"

namespace engine {
class RectTransform;
}

namespace UI {

class UIText : public engine::Component {
public:
    enum class Option : int32_t { None = 0, PlayAni = 1, PlayAniOnChanged = 2 };

    // The label's rectangle (what punch and fade tweens act on); null when there is no label.
    virtual engine::RectTransform* rt() const = 0;
    virtual std::string text() const = 0;
    // The text id the label follows; empty when it follows none.
    virtual std::string langId() const = 0;
    // Makes the label follow the id and shows its text.
    virtual void SetLangId(std::string_view id) = 0;
    virtual engine::Color color() const = 0;
    virtual void SetColor(engine::Color color) = 0;
    virtual float alpha() const = 0;
    // Only the alpha; red, green and blue stay.
    virtual void SetAlpha(float alpha) = 0;
    // Activates or deactivates the label's scene object.
    virtual void SetActive(bool isOn) = 0;
    // Enables or disables the label component only.
    virtual void SetEnable(bool isOn) = 0;
    // An alpha tween of the label (seconds of game time); an empty tween without a label.
    virtual engine::Tween Fade(float endValue, float duration) = 0;
    // Types the text out over the duration. The engine's scrambles draw from fixed character sets,
    // so scrambleChars only matters to a label whose component can use it.
    virtual engine::Tween DOText(std::string endValue, float duration, bool richTextEnabled = true,
                                 engine::ScrambleMode scrambleMode = engine::ScrambleMode::None,
                                 std::string_view scrambleChars = {}) = 0;

    // --- chaining setters ---

    UIText& SetText(std::string_view str);
    // PlayAniOnChanged punches only when the text changes, PlayAni always, None never.
    UIText& SetText(std::string_view str, Option opt);
    // The composite format ("{0} / {1}") filled with args. A format that cannot apply is logged and
    // the label keeps its text.
    template <class... Args>
    UIText& SetFormat(std::string_view format, const Args&... args) {
        try {
            return SetText(engine::Format(format, args...));
        } catch (const engine::FormatError& error) {
            ReportFormatError(format, error.what());
            return *this;
        }
    }
    UIText& SetVal(int64_t val);
    UIText& SetVal(int64_t val, Option opt);
    UIText& SetTextVar(std::string_view str, bool dontPlayAni);
    // Writes str and punches, or, with playIfChanged, does nothing at all when the label already
    // shows str (counters set every frame neither rebuild the label nor restart the punch).
    UIText& StickOut(std::string_view str, bool playIfChanged);
    // Completes the running tweens of the rectangle (no callbacks), so punches never add up, then
    // punches the scale by (0.3, 0.3, 0) over 0.2 s.
    UIText& StickOut();

    // --- text makers ---

    static std::string ToLv(int32_t lv);
    template <class A, class B>
    static std::string ToFrac(const A& a, const B& b) {
        return engine::Format("{0} / {1}", a, b);
    }
    static std::string ToComma(int32_t num);
    // Empty for the empty id (no table look-up), else the id's text.
    static std::string GetUnit(std::string_view unitLangId);

    // A punch in progress lands on its final scale.
    void OnDisable() override;

    static constexpr float kStickOutScale = 0.3f;
    static constexpr float kStickOutSeconds = 0.2f;
    static constexpr int kStickOutVibrato = 5;
    static constexpr float kStickOutElasticity = 0.4f;

protected:
    // Writes the label as code does (a localized label then stops following its id).
    virtual void WriteText(std::string_view str) = 0;

private:
    static void ReportFormatError(std::string_view format, const char* what);
};

}  // namespace UI

// SceneObjectEx::Set on a text widget writes its text; a value that is no text clears it.
template <class T>
struct SceneObjectSetter<T, std::enable_if_t<std::is_base_of_v<UI::UIText, T>>> {
    template <class V>
    static void Apply(T& label, const V& value) {
        if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            label.SetText(std::string_view(value));
        } else {
            label.SetText(std::string_view());
        }
    }
};
