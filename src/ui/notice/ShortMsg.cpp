// The short message.
#include "ui/notice/ShortMsg.h"

#include "engine/core/Ref.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"
#include "ui/UICanvas.h"
#include "ui/UIGame.h"
#include "ui/text/UIText.h"

namespace UI {

// Fills every field, which matters because Param::Clear empties only the title: a subtitle or
// duration from earlier use must not reach the new message. The shorter overloads pass their
// defaults through here.
std::shared_ptr<ShortMsg::Param> ShortMsg::Set(std::string_view title, std::string_view subtitle,
                                               float duration, bool showOnBottom) {
    std::shared_ptr<Param> param = NewParam<Param>();
    param->title = std::string(title);
    param->subtitle = std::string(subtitle);
    param->duration = duration;
    param->showOnBottom = showOnBottom;
    return param;
}

std::shared_ptr<ShortMsg::Param> ShortMsg::Set(std::string_view title, std::string_view subtitle) {
    return Set(title, subtitle, kDefaultDuration, false);
}

std::shared_ptr<ShortMsg::Param> ShortMsg::Set(std::string_view title, float duration) {
    return Set(title, std::string_view(), duration, false);
}

std::shared_ptr<ShortMsg::Param> ShortMsg::Set(std::string_view title) {
    return Set(title, std::string_view(), kDefaultDuration, false);
}

ShortMsg* ShortMsg::Param::Open() {
    // The cast selects the canvas overload. With no UIGame the pointer stays null, and that
    // overload logs it and returns null.
    return Open(static_cast<UICanvas*>(UIGame::In()));
}

ShortMsg* ShortMsg::Param::Open(UICanvas* uiCanvas) {
    std::shared_ptr<Param> self = weak_from_this().lock();
    if (!self || uiCanvas == nullptr) {
        LogEx::E(Log::UI, "ShortMsg.Param.Open: needs a parameter from ShortMsg.Set and a canvas");
        return nullptr;
    }
    return dynamic_cast<ShortMsg*>(uiCanvas->Open(UIID::ShortMsg, self));
}

ShortMsg* ShortMsg::Param::Open(engine::Component* component) {
    // A component for which no canvas is found ends in the same logged null result.
    return Open(UICanvas::FindCanvas(component));
}

void ShortMsg::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    // Without a matching parameter the message still runs its course, with empty texts and the
    // default duration.
    const auto p = std::dynamic_pointer_cast<Param>(openParam);
    const std::string title = p ? p->title : std::string();
    const std::string subtitle = p ? p->subtitle : std::string();
    if (UIText* label = textTitle.Get()) label->SetText(title);
    if (UIText* label = textSubtitle.Get()) {
        label->SetText(subtitle);
        // Set both ways, so a label hidden by one message comes back when the next has a subtitle.
        label->SetActive(StringEx::IsOk(subtitle));
    }
    engine::CanvasGroup* group = cg.Get();
    if (group == nullptr) {
        // With no group there is no fade whose end could close the message, so a timer covers the
        // same span: 1.5 + 0.3 = 1.8 seconds by default.
        CloseDelay(p ? p->duration + kFadeSeconds : kDefaultDuration + kFadeSeconds);
        return;
    }
    group->SetBlocksRaycasts(false);
    // The previous fade ended at alpha 0, so a reused instance would otherwise open invisible.
    group->SetAlpha(1.0f);
    const engine::Ref<ShortMsg> self(this);
    // The hold is the tween's delay and the close hangs on its completion, so hold, fade and close
    // cannot drift apart. The callback goes through a Ref, checked before use, rather than a bare
    // this pointer.
    engine::WidgetTweens::Alpha(*group, 0.0f, kFadeSeconds)
        .SetDelay(p ? p->duration : kDefaultDuration)
        .OnComplete([self] {
            if (ShortMsg* msg = self.Get()) msg->Close();
        });
}

}  // namespace UI
