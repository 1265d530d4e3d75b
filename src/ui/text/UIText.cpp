// The text widget's shared helpers: chaining setters, the stick-out punch and text makers.
#include "ui/text/UIText.h"

#include <glm/vec3.hpp>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"
#include "foundation/Tools.h"

namespace UI {
namespace {

// Tweens on a label's rectangle act on its transform (scale, punch) or on the rectangle itself
// (size, anchored position).
void CompleteRectTweens(engine::RectTransform& rect) {
    // The transform and the rectangle are separate tween targets, so completing one would leave
    // the other's tweens running.
    engine::Tweens::Complete(&rect.Tf(), false);
    engine::Tweens::Complete(&rect, false);
}

void KillRectTweensCompleting(engine::RectTransform& rect) {
    engine::Tweens::Kill(&rect.Tf(), true);
    engine::Tweens::Kill(&rect, true);
}

}  // namespace

UIText& UIText::SetText(std::string_view str) {
    // The virtual WriteText decides what else a write does; a LangLabel, for example, drops its id
    // here.
    WriteText(str);
    return *this;
}

UIText& UIText::SetText(std::string_view str, Option opt) {
    switch (opt) {
        case Option::PlayAniOnChanged:
            return StickOut(str, true);
        case Option::PlayAni:
            return StickOut(str, false);
        case Option::None:
            break;
    }
    // Reached for None and for a value outside the enum: a plain write without a punch.
    return SetText(str);
}

UIText& UIText::SetVal(int64_t val) {
    return SetText(std::to_string(val));
}

UIText& UIText::SetVal(int64_t val, Option opt) {
    return SetText(std::to_string(val), opt);
}

UIText& UIText::SetTextVar(std::string_view str, bool dontPlayAni) {
    // The flag is inverted: true means no punch, false punches only on a change.
    return SetText(str, dontPlayAni ? Option::None : Option::PlayAniOnChanged);
}

UIText& UIText::StickOut(std::string_view str, bool playIfChanged) {
    // The comparison is with the text the label shows now. Returning before SetText also means
    // that a localized label already showing str keeps following its id.
    if (playIfChanged && !StringEx::NotEqual(std::string_view(text()), str)) return *this;
    SetText(str);
    return StickOut();
}

UIText& UIText::StickOut() {
    engine::RectTransform* rect = rt();
    if (rect == nullptr) return *this;
    // Must come before the new punch, which would otherwise start from a half-punched scale. It
    // also jumps the rectangle's other running tweens, such as size or position, to their end.
    CompleteRectTweens(*rect);
    engine::TransformTweens::PunchScale(rect->Tf(), glm::vec3(kStickOutScale, kStickOutScale, 0.0f),
                                        kStickOutSeconds, kStickOutVibrato, kStickOutElasticity);
    return *this;
}

std::string UIText::ToLv(int32_t lv) {
    return "Lv." + std::to_string(lv);
}

std::string UIText::ToComma(int32_t num) {
    return Tools::ToStringComma(num);
}

std::string UIText::GetUnit(std::string_view unitLangId) {
    if (unitLangId.empty()) return {};
    return StringEx::ToLang(unitLangId);
}

void UIText::OnDisable() {
    // Completes while killing, so a label hidden in mid-punch is not left at an odd scale when it
    // is shown again.
    if (engine::RectTransform* rect = rt()) KillRectTweensCompleting(*rect);
}

// Called from SetFormat's catch. The format is filled before SetText is entered, so a format error
// leaves the label unwritten.
void UIText::ReportFormatError(std::string_view format, const char* what) {
    LogEx::E(Log::UI, "UIText.SetFormat: cannot fill \"{0}\" ({1})", format, what);
}

}  // namespace UI
