// UI::Pan_Config: the developer configuration panel's language line, flags and start.
#include "app/cheat/Pan_Config.h"

#include "app/GameScene.h"
#include "app/cheat/UIToggle.h"
#include "app/scene/GameMan.h"
#include "data/tables/AppSettings.h"
#include "data/tables/Constant.h"
#include "data/tables/GlobalData.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LogEx.h"
#include "ui/UICanvas.h"
#include "ui/AndroidBack.h"
#include "ui/UIIDEx.h"
#include "ui/text/UIText.h"

namespace UI {

namespace {

using LangBus = DevelopeCommon::Broadcaster<AppInit::Language>;

// A toggle that is not linked counts as off, so OnBtnStart writes false for its flag.
bool IsOn(const engine::Ref<UIToggle>& toggle) {
    const UIToggle* t = toggle.Get();
    return t != nullptr && t->isOn();
}

void Set(const engine::Ref<UIToggle>& toggle, bool on) {
    if (UIToggle* t = toggle.Get()) t->SetIsOn(on);
}

}  // namespace

// Copies the widget links one by one, so a field added to the panel must be added here too or the
// copy starts without it. The language listener onLang_ is not taken from the source.
Pan_Config::Pan_Config(const Pan_Config& other)
    : UIObject(other),
      toggleDataReset(other.toggleDataReset),
      toggleSkipTutorial(other.toggleSkipTutorial),
      toggleUnlockContents(other.toggleUnlockContents),
      toggleProvidePresents(other.toggleProvidePresents),
      toggleJumpStage(other.toggleJumpStage),
      txtLangName(other.txtLangName),
      txtStageNClear(other.txtStageNClear),
      btnChangeLang(other.btnChangeLang),
      btnStart(other.btnStart) {}

// The buttons are hooked up here and not in OnOpen, so that reopening the panel does not add the
// same handlers again.
void Pan_Config::OnAwake() {
    if (engine::Button* lang = btnChangeLang.Get())
        lang->onClick.Add(engine::Delegate<void()>(this, &Pan_Config::OnBtnChangeLang));
    if (engine::Button* start = btnStart.Get())
        start->onClick.Add(engine::Delegate<void()>(this, &Pan_Config::OnBtnStart));
}

void Pan_Config::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    std::optional<AppInit::Language> lang = AppInit::LoadLanguage();
    // With no language saved yet, a supported one is chosen. AppInit starts its process with it
    // when it exists; otherwise the choice is just saved, so the next opening finds it.
    if (!lang) {
        lang = AppSettings::ConvertSupportLanguage();
        if (AppInit* init = AppInit::In()) {
            init->StartProcess(*lang);
        } else {
            AppInit::SaveLanguage(*lang);
        }
    }
    // Called directly because the listener is enabled further down, so a change broadcast before
    // that point would not reach the panel.
    OnSelectLang(*lang);
    if (UIText* stage = txtStageNClear.Get()) stage->SetText(engine::Format(kStageNClear, GlobalData::JumpStageNo()));
    // The switches start from the flags the developer settings hold now.
    Set(toggleDataReset, GlobalData::ResetUserData());
    Set(toggleSkipTutorial, GlobalData::SkipTutorial());
    Set(toggleUnlockContents, GlobalData::UnlockContents());
    Set(toggleProvidePresents, GlobalData::ProvidePresents());
    Set(toggleJumpStage, GlobalData::JumpStage());
    LangBus::EnableListener(Constant::Event::CHANGE_LANGUAGE, onLang_);
    AndroidBack::Push(this, &Pan_Config::OnAndroidBack);
}

// Undoes OnOpen's registrations in reverse order before the base class closes, so neither the back
// key nor a language change calls into a closed panel.
void Pan_Config::OnClose() {
    AndroidBack::PopIf(this, &Pan_Config::OnAndroidBack);
    LangBus::DisableListener(Constant::Event::CHANGE_LANGUAGE, onLang_);
    UIObject::OnClose();
}

void Pan_Config::OnBtnChangeLang() {
    UIIDEx::Open(UIID::Pop_LanguageSelectInConfig);
}

void Pan_Config::OnSelectLang(AppInit::Language lang) {
    if (UIText* name = txtLangName.Get()) name->SetText(AppSettings::GetSupportedLanguageName(lang));
}

// The switches take effect here and nowhere earlier: leaving the panel another way keeps the old
// flags. All five are written, so a switch turned off also clears a flag that was set before. The
// stage number of the jump is not changed.
void Pan_Config::OnBtnStart() {
    if (ScriptableGlobalData* flags = GlobalData::Data()) {
        flags->JumpStage = IsOn(toggleJumpStage);
        flags->ProvidePresents = IsOn(toggleProvidePresents);
        flags->UnlockContents = IsOn(toggleUnlockContents);
        flags->SkipTutorial = IsOn(toggleSkipTutorial);
        flags->ResetUserData = IsOn(toggleDataReset);
    } else {
        LogEx::W(Log::Cheat, "the developer settings are missing: the title starts without the panel's flags");
    }
    // Must follow the writes above, as the title scene starts with the flags as they stand then.
    // It also runs when the settings are missing, in which case the panel's choices are dropped.
    GameMan::ChangeScene(GameScene::Title);
}

}  // namespace UI
