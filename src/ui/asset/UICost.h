// UI::UICost: an upgrade cost with either a progress bar towards it or a resource icon, and the
// max-level text in its place once nothing is left to buy.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "foundation/BigNum.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace UI {

class RichTxt;

class UICost : public engine::Component {
public:
    engine::Ref<engine::Text> txtMaxLv;
    engine::Ref<RichTxt> txtCost;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> imgFill;  // the bar's fill
    engine::Color fillColor = engine::Color::White();
    engine::Ref<engine::Image> imgResBack;  // behind the resource icon, shown without a bar
    bool isSlider = false;

    // Colours the fill and shows either the bar or the icon background.
    void OnCreate() override;

    // The bar (when shown) goes to cur / cost, or 0 when either is 0. With isMax the max-level
    // text shows Max in place of the cost; otherwise the cost is shown in its default form.
    void Refresh(bool isMax, float cur, float cost, std::string_view Max);
    void Refresh(bool isMax, double cur, double cost, std::string_view Max);
    void Refresh(bool isMax, const BigNum& cur, const BigNum& cost, std::string_view Max);
    void Refresh(bool isMax, int32_t cur, int32_t cost, std::string_view Max);

private:
    bool SliderShown() const;
    void SetProgress(float value);
    void ShowCost(bool isMax, std::string_view costText, std::string_view Max);
};

}  // namespace UI
