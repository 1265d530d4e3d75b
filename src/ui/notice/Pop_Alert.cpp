// The fading status alert.
#include "ui/notice/Pop_Alert.h"

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/YieldCache.h"
#include "ui/UIIDEx.h"
#include "ui/text/UIText.h"

namespace UI {

// The text is copied into the parameter, so the caller's buffer need not outlive the call. Null
// comes back when what opened is not a Pop_Alert.
Pop_Alert* Pop_Alert::Show(std::string_view shown) {
    return dynamic_cast<Pop_Alert*>(
        UIIDEx::Open(UIID::Pop_Alert, std::make_shared<Param>(std::string(shown))));
}

std::string Pop_Alert::ToText(const UIParamPtr& openParam) {
    if (!openParam) return {};
    if (const auto* shown = dynamic_cast<const Param*>(openParam.get())) return shown->text;
    const UIParam& object = *openParam;
    // typeid on a reference to a polymorphic object gives the runtime type, so the derived
    // parameter's name is shown and not UIParam.
    return engine::detail::DottedTypeName(typeid(object));
}

void Pop_Alert::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(false);
    if (UIText* label = text.Get()) label->SetText(ToText(openParam));
    // A routine left from an earlier opening would close this one too soon.
    if (aniCo) StopRoutine(aniCo);
    aniCo = StartRoutine(AniCo(duration));
}

engine::Routine Pop_Alert::AniCo(float seconds) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        engine::WidgetTweens::Alpha(*group, 0.0f, seconds).SetEase(engine::Ease::InCirc).SetUpdate(true);
    }
    // The two clocks can part: at half game speed a 2-second fade ends after 2 real seconds, the
    // close after 4.
    co_await YieldCache::WaitForSeconds(seconds);
    Close();
}

void Pop_Alert::OnClose() {
    if (aniCo) StopRoutine(aniCo);
    if (engine::CanvasGroup* group = canvasGroup.Get()) engine::Tweens::Kill(group, true);
    UIObject::OnClose();
}

}  // namespace UI
