// The rewarded-ad service's screens over the game's overlay, dialog and mixer.
#include "services/ads/AdsScreens.h"

#include <memory>
#include <string>

#include "app/sound/SoundMan.h"
#include "data/tables/Lang.h"
#include "ui/dialog/DialogBox.h"
#include "ui/loading/Loading.h"

// Forwards the ad service's screen requests to the game's loading overlay, dialog box and sound
// manager, keeping no state of its own.
void UIAdsScreens::ShowWait(float maxSeconds) {
    UI::Loading::ShowRealTime(maxSeconds);
}

void UIAdsScreens::HideWait() {
    UI::Loading::Hide();
}

void UIAdsScreens::ShowNoAdDialog() {
    const std::string text = Tables::Lang::Get("notice_no_ad");
    // An empty pointer from SetOk means there is no dialog to open, so the call ends quietly.
    if (std::shared_ptr<UI::DialogBox::Param> param = UI::DialogBox::SetOk("", text, "", nullptr)) param->Open();
}

void UIAdsScreens::SetSnapshot(std::string_view name) {
    if (SoundMan::HasInstance()) SoundMan::In()->SetSnapShot(name, 0);
}
