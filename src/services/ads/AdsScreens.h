// AdsScreens: what the rewarded-ad service shows around an advertisement: the wait overlay (its
// limits in real seconds, so they end while the game is paused), the "no ad" dialog and the audio
// snapshots. The default draws the game's own overlay and dialog; tests record the calls.
#pragma once

#include <string_view>

class AdsScreens {
public:
    virtual ~AdsScreens() = default;

    // The wait overlay for at most this many real seconds, and the end of one such wait.
    virtual void ShowWait(float maxSeconds) = 0;
    virtual void HideWait() = 0;
    // The OK dialog with the text of "notice_no_ad".
    virtual void ShowNoAdDialog() = 0;
    // The audio mixer's snapshot, when the sound manager exists.
    virtual void SetSnapshot(std::string_view name) = 0;
};

// The game's screens: UI::Loading, DialogBox and SoundMan.
class UIAdsScreens final : public AdsScreens {
public:
    void ShowWait(float maxSeconds) override;
    void HideWait() override;
    void ShowNoAdDialog() override;
    void SetSnapshot(std::string_view name) override;
};
