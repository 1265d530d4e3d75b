// PurchaseScreenPresenter: asks the player to confirm a purchase on a dialog over the game: the
// product's title and price with Buy and Cancel.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "platform/store/PurchasePresenter.h"
#include "platform/ui/ScreenKit.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace platform {

class PurchaseScreenPresenter : public PurchasePresenter, public engine::Lifetime {
public:
    explicit PurchaseScreenPresenter(ScreenStyle style = {});
    ~PurchaseScreenPresenter() override;
    PurchaseScreenPresenter(const PurchaseScreenPresenter&) = delete;
    PurchaseScreenPresenter& operator=(const PurchaseScreenPresenter&) = delete;

    void ShowConfirmation(const PurchaseRequest& request, std::function<void(bool buy)> answered) override;
    void Dismiss() override;

    engine::Object* ScreenObject() const { return root_.Get(); }
    engine::Button* BuyButton() const { return buy_.Get(); }
    engine::Button* CancelButton() const { return cancel_.Get(); }

private:
    void Answer(bool buy);

    ScreenStyle style_;
    engine::Ref<engine::Object> root_;
    engine::Ref<engine::Button> buy_;
    engine::Ref<engine::Button> cancel_;
    std::function<void(bool)> answered_;
};

}  // namespace platform
