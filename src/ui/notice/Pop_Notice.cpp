// The notice popup: one at a time, faded on unscaled time and closed on game time.
#include "ui/notice/Pop_Notice.h"

#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/LogEx.h"
#include "foundation/YieldCache.h"
#include "ui/UIGame.h"
#include "ui/text/UIText.h"

namespace UI {

// Builds the parameter behind every notice; SetMsg, SetMsgWithIcon and Show all end here. The
// lines "A" and "B" become "A\nB\n", and an empty list gives an empty message.
std::shared_ptr<Pop_Notice::Param> Pop_Notice::Set(engine::SpritePtr icon,
                                                   const std::vector<std::string>& messages) {
    std::shared_ptr<Param> param = NewParam<Param>();
    param->sb.clear();
    for (const std::string& line : messages) {
        param->sb += line;
        param->sb += '\n';
    }
    // Assigned even when null, which is what removes an icon kept from an earlier use of the
    // parameter.
    param->icon = std::move(icon);
    return param;
}

std::shared_ptr<Pop_Notice::Param> Pop_Notice::SetMsg(const std::vector<std::string>& messages) {
    return Set(nullptr, messages);
}

std::shared_ptr<Pop_Notice::Param> Pop_Notice::SetMsgWithIcon(engine::SpritePtr icon,
                                                              const std::vector<std::string>& messages) {
    return Set(std::move(icon), messages);
}

// Uses the default duration. For another one, chain SetMsg, SetDuration and Open instead.
Pop_Notice* Pop_Notice::Show(const std::vector<std::string>& messages) {
    return SetMsg(messages)->Open();
}

Pop_Notice* Pop_Notice::Param::Open() {
    // Opening needs shared ownership of this parameter. For one not held by a shared_ptr, lock()
    // gives null and the call ends in the log message, where shared_from_this would throw.
    std::shared_ptr<Param> self = weak_from_this().lock();
    UIGame* game = UIGame::In();
    if (!self || game == nullptr) {
        LogEx::E(Log::UI,
                 "Pop_Notice.Param.Open: needs a parameter from Pop_Notice.Set and the UIGame canvas");
        return nullptr;
    }
    // Closing comes first, so the old notice has ended its fade and routine before the new one is
    // set up.
    game->CloseAll(UIID::Pop_Notice);
    return dynamic_cast<Pop_Notice*>(game->Open(UIID::Pop_Notice, self));
}

void Pop_Notice::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    // A missing or foreign parameter gives null here; the popup then still opens, with no text or
    // icon, and closes after the default 2 seconds.
    current = std::dynamic_pointer_cast<Param>(openParam);
    if (!current) LogEx::E(Log::UI, "Pop_Notice opened without a Pop_Notice.Param");
    Init();
    // Stops a routine of an earlier showing, whose Close would cut this one short.
    if (aniCo) StopRoutine(aniCo);
    aniCo = StartRoutine(AniCo(current ? current->duration : kDefaultDuration));
}

void Pop_Notice::Init() {
    // A notice asks nothing: taps pass through it at every moment, faded or held by a stopped clock.
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(false);
    if (UIText* label = uiTxt.Get())
        label->SetText(current ? std::string_view(current->sb) : std::string_view());
    const engine::SpritePtr icon = current ? current->icon : nullptr;
    if (engine::Object* holder = objIconHolder.Get()) holder->SetActive(icon != nullptr);
    // Without an icon the old sprite stays on the image, unseen because its holder is inactive.
    if (icon != nullptr) {
        if (engine::Image* image = uiImage.Get()) image->SetSprite(icon);
    }
}

engine::Routine Pop_Notice::AniCo(float duration) {
    // A recycled instance ended its last showing at alpha 0.
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(1.0f);
        engine::WidgetTweens::Alpha(*group, 0.0f, duration).SetEase(engine::Ease::InCirc).SetUpdate(true);
    }
    // Waits on game time while the fade runs on unscaled time. With the game clock stopped, the
    // notice fades out but stays open, invisible, until the clock runs again.
    co_await YieldCache::WaitForSeconds(duration);
    Close();
}

void Pop_Notice::OnClose() {
    if (aniCo) StopRoutine(aniCo);
    if (engine::CanvasGroup* group = canvasGroup.Get()) engine::Tweens::Kill(group, true);
    UIObject::OnClose();
    // Dropped last, so noticeParam() still answers during the base close step.
    current = nullptr;
}

}  // namespace UI
