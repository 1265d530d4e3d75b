// UI::Pop_UserSkillDesc: the short toast that announces a user skill just acquired, with its icon,
// name and description. It shows for 4 s of game time, fades out over 1 s and closes itself.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIObject.h"

namespace UI {

class Pop_UserSkillDesc : public UIObject {
public:
    class Param : public UIParam {
    public:
        engine::SpritePtr icon;
        std::string name;
        std::string desc;
    };

    float fadeDuration = 1.0f;  // seconds of game time
    float duration = 4.0f;      // seconds of game time shown before the fade
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtDesc;
    engine::Routine aniCo;
    std::shared_ptr<Param> param;

    Pop_UserSkillDesc() = default;
    // A copy (a template instantiated) keeps the layout and timings only.
    Pop_UserSkillDesc(const Pop_UserSkillDesc& other);

    // Opens the toast on the game canvas; null when it did not open.
    static Pop_UserSkillDesc* Open(engine::SpritePtr skillIcon, std::string skillName, std::string skillDesc);

    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;

private:
    engine::Routine AniCo();
    void SetAlpha(float alpha);

    engine::Tween fade_;
};

}  // namespace UI
