// UI::Pan_Config: the developer configuration panel of the Config scene. It shows the language and
// the stage the jump clears to, takes the developer flags the boot applies, and starts the title.
#pragma once

#include "app/AppInit.h"
#include "engine/core/Ref.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "ui/UIObject.h"

namespace engine {
class Button;
}

namespace UI {

class UIText;
class UIToggle;

class Pan_Config : public UIObject {
public:
    static constexpr const char* kStageNClear = "스테이지{0}까지클리어";

    engine::Ref<UIToggle> toggleDataReset;
    engine::Ref<UIToggle> toggleSkipTutorial;
    engine::Ref<UIToggle> toggleUnlockContents;
    engine::Ref<UIToggle> toggleProvidePresents;
    engine::Ref<UIToggle> toggleJumpStage;
    engine::Ref<UIText> txtLangName;
    engine::Ref<UIText> txtStageNClear;
    engine::Ref<engine::Button> btnChangeLang;
    engine::Ref<engine::Button> btnStart;

    Pan_Config() = default;
    // A copy (a template instantiated) keeps its widgets.
    Pan_Config(const Pan_Config& other);

    void OnAwake() override;
    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;
    void OnBtnChangeLang();
    void OnSelectLang(AppInit::Language lang);
    // The start button: the toggles become the developer flags, then the title starts. (Not the
    // component's start hook, which runs on the panel's first frame.)
    void OnBtnStart();

private:
    void OnAndroidBack() { Close(); }

    DevelopeCommon::Call<AppInit::Language> onLang_{this, &Pan_Config::OnSelectLang};
};

}  // namespace UI
