// IAds: a rewarded-video backend as the ad service drives it.
#pragma once

class IAds {
public:
    virtual ~IAds() = default;

    // The backend has what it needs to show ads.
    virtual bool IsValid() const = 0;
    virtual void Initialize() = 0;
    virtual bool IsRewardedAdReady() const = 0;
    // Shows the loaded ad; false (and nothing shown) when none is ready.
    virtual bool ShowRewardVideoAds() = 0;
    virtual void LoadRewardAd() = 0;

protected:
    IAds() = default;
    IAds(const IAds&) = default;
    IAds& operator=(const IAds&) = default;
};
