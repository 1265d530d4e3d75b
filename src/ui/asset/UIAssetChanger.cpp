// The currency label that punches on change.
#include "ui/asset/UIAssetChanger.h"

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/LogEx.h"
#include "ui/asset/UIAssetText.h"
#include "ui/text/RichTxt.h"

namespace UI {

void UIAssetChanger::RefreshUI(const BigNum& val, bool isFirst, std::string_view format, bool forceUpdate) {
    // A first refresh always writes: the amount it starts from is only the default zero, and a
    // label left at its template text would show a wrong amount.
    if (val.Equals(originBigNum) && !forceUpdate && !isFirst) return;
    const bool isUp = originBigNum < val;
    std::string shown;
    std::string difference;
    try {
        shown = val.ToString(format);
        if (!isFirst) difference = (val - originBigNum).ToString(format);
    } catch (const engine::FormatError& error) {
        LogEx::E(Log::UI, "UIAssetChanger.RefreshUI: cannot show an amount as \"{0}\" ({1})", format,
                 error.what());
        return;
    }
    WriteLabel(shown);
    if (!isFirst) {
        Pop(isUp);
        ComposeVariation(isUp, difference);
    }
    originBigNum = val;
}

void UIAssetChanger::RefreshUI(int32_t val, bool isFirst, bool forceUpdate) {
    if (val == originInt && !forceUpdate && !isFirst) return;
    const bool isUp = originInt < val;
    WriteLabel(std::to_string(val));
    if (!isFirst) {
        Pop(isUp);
        // In 64 bits: the change between two 32-bit amounts can pass the 32-bit range.
        ComposeVariation(isUp, std::to_string(static_cast<int64_t>(val) - originInt));
    }
    originInt = val;
}

void UIAssetChanger::Pop(bool isUp) {
    if (!popAni) return;
    engine::Object* target = trfTxt.Get();
    if (target == nullptr) return;
    engine::Transform& tf = target->Tf();
    engine::Tweens::Complete(&tf);  // a punch never starts from the middle of another
    const float strength = isUp ? kPunchUp : kPunchDown;
    engine::TransformTweens::PunchScale(tf, glm::vec3(strength, strength, 0.0f), kPunchSeconds, 1, 1.0f)
        .SetEase(isUp ? engine::Ease::OutQuart : engine::Ease::InQuart);
}

bool UIAssetChanger::ComposeVariation(bool isUp, const std::string& difference) {
    if (!showVariation || (!isUp && !showDecrease)) return false;
    strBuilder.clear();
    if (isUp) strBuilder += '+';
    strBuilder += difference;  // a decrease keeps its own minus sign
    return true;
}

void UIAssetChanger::WriteLabel(const std::string& text) {
    if (RichTxt* rich = tmpTxt.Get()) {
        rich->SetText(text);
    } else if (engine::Text* plain = txt.Get()) {
        plain->SetText(text);
    }
}

void UIAssetChanger::OnDisable() {
    if (engine::Object* target = trfTxt.Get()) engine::Tweens::Complete(&target->Tf());
    if (!showVariation) return;
    if (engine::Object* holder = trfVariation.Get())
        for (UIAssetText* text : holder->GetComponentsInChildren<UIAssetText>(true))
            text->ClearTween();
}

}  // namespace UI
