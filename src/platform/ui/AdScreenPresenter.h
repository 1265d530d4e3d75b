// AdScreenPresenter: shows the advertisement as a full-screen screen over the game: a title, the
// countdown to the reward, an advertisement area the player can tap, and a close button that is
// there from the start (closing early forfeits the reward).
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ui/ScreenKit.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace platform {

class AdScreen;

class AdScreenPresenter : public AdPresenter, public engine::Lifetime {
public:
    explicit AdScreenPresenter(ScreenStyle style = {});
    // A screen still showing goes with it, without calling back.
    ~AdScreenPresenter() override;
    AdScreenPresenter(const AdScreenPresenter&) = delete;
    AdScreenPresenter& operator=(const AdScreenPresenter&) = delete;

    void Show(const AdScreenRequest& request, std::function<void()> clicked,
              std::function<void()> closed) override;
    void Dismiss() override;

    // The showing screen's parts, null when none shows.
    engine::Object* ScreenObject() const { return root_.Get(); }
    engine::Button* CloseButton() const { return close_.Get(); }
    engine::Button* AdvertisementButton() const { return advertisement_.Get(); }
    AdScreen* Countdown() const { return screen_.Get(); }

private:
    void OnClose();
    void OnAdvertisement();

    ScreenStyle style_;
    engine::Ref<engine::Object> root_;
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::Button> advertisement_;
    engine::Ref<AdScreen> screen_;
    std::function<void()> clicked_;
    std::function<void()> closed_;
};

}  // namespace platform
