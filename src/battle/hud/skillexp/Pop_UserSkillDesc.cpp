// UI::Pop_UserSkillDesc: the skill toast's contents and its show-fade-close routine.
#include "battle/hud/skillexp/Pop_UserSkillDesc.h"

#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Canvas.h"
#include "foundation/LogEx.h"
#include "foundation/YieldCache.h"
#include "ui/UICanvas.h"
#include "ui/UIIDEx.h"

namespace UI {

// Shows one skill's icon, name and description for a while, fades out and closes itself. Open
// packs the three values into a Param; OnOpen casts it back, fills the widgets and starts AniCo,
// whose waits decide how long the toast lives. The copy leaves out the routine, the parameter and
// the fade, so a new instance doesn't share a running show with its source.
Pop_UserSkillDesc::Pop_UserSkillDesc(const Pop_UserSkillDesc& other)
    : UIObject(other),
      fadeDuration(other.fadeDuration),
      duration(other.duration),
      cg(other.cg),
      icon(other.icon),
      txtName(other.txtName),
      txtDesc(other.txtDesc) {}

Pop_UserSkillDesc* Pop_UserSkillDesc::Open(engine::SpritePtr skillIcon, std::string skillName,
                                           std::string skillDesc) {
    auto openParam = std::make_shared<Param>();
    openParam->icon = std::move(skillIcon);
    openParam->name = std::move(skillName);
    openParam->desc = std::move(skillDesc);
    return dynamic_cast<Pop_UserSkillDesc*>(UIIDEx::Open(UIID::Pop_UserSkillDesc, openParam));
}

void Pop_UserSkillDesc::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    param = std::dynamic_pointer_cast<Param>(openParam);
    if (!param) LogEx::W(Log::UI, "Pop_UserSkillDesc opened without a skill: it shows nothing");
    // Without a parameter the widgets are blanked, so a reused toast doesn't show the previous
    // skill, and the routine still closes it.
    if (engine::Image* image = icon.Get()) image->SetSprite(param ? param->icon : nullptr);
    if (engine::Text* text = txtName.Get()) text->SetText(param ? param->name : std::string());
    if (engine::Text* text = txtDesc.Get()) text->SetText(param ? param->desc : std::string());
    // If the toast is opened again while showing, the old routine would close the new showing too
    // early.
    if (aniCo) StopRoutine(aniCo);
    fade_.Kill();
    aniCo = StartRoutine(AniCo());
}

void Pop_UserSkillDesc::OnClose() {
    fade_.Kill();
    if (aniCo) StopRoutine(aniCo);
    UIObject::OnClose();
}

void Pop_UserSkillDesc::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = cg.Get()) group->SetAlpha(alpha);
}

engine::Routine Pop_UserSkillDesc::AniCo() {
    // A pooled toast ended its last showing faded out.
    SetAlpha(1.0f);
    co_await YieldCache::WaitForSeconds(duration);
    if (engine::CanvasGroup* group = cg.Get())
        fade_ = engine::WidgetTweens::Alpha(*group, 0.0f, fadeDuration).SetEase(engine::Ease::InCirc);
    // Waits on time and not on the tween, so the toast closes even without a canvas group: after 4
    // + 1 = 5 s with the default timings.
    co_await YieldCache::WaitForSeconds(fadeDuration);
    Close();
}

}  // namespace UI
