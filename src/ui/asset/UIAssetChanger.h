// UI::UIAssetChanger: a currency label that rewrites itself when the amount changes and punches up
// or down, composing the signed change as text for whoever shows it.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "foundation/BigNum.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace UI {

class RichTxt;

class UIAssetChanger : public engine::Component {
public:
    // --- template settings ---
    bool popAni = true;
    bool showVariation = true;
    bool showDecrease = false;
    engine::Ref<engine::Object> trfTxt;  // what the punch scales
    engine::Ref<RichTxt> tmpTxt;         // the label; when unset, txt
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::Object> trfVariation;  // floating change texts live under it
    engine::Color baseColor = engine::Color::White();
    engine::Color upColor = engine::Color::FromRgba8(0, 255, 13, 255);
    engine::Color downColor = engine::Color::FromRgba8(255, 50, 0, 255);

    // --- runtime ---
    BigNum originBigNum;     // last amount shown by the big-number refresh
    int32_t originInt = 0;   // last amount shown by the integer refresh
    std::string strBuilder;  // the last composed change text ("+5", "-3")

    // Shows val in the big number's format. An unchanged amount does nothing unless forced; a
    // first refresh writes the label without a punch or a change text.
    void RefreshUI(const BigNum& val, bool isFirst = false, std::string_view format = "0.00",
                   bool forceUpdate = false);
    // The same in plain digits.
    void RefreshUI(int32_t val, bool isFirst = false, bool forceUpdate = false);
    // A fractional amount is passed as a BigNum; it is never cut to an integer silently.
    template <std::floating_point F, class... Rest>
    void RefreshUI(F val, Rest&&... rest) = delete;

    // Punches the label's scale up (increase) or down; only with popAni.
    void Pop(bool isUp);

    void OnDisable() override;

    static constexpr float kPunchUp = 0.2f;
    static constexpr float kPunchDown = -0.15f;
    static constexpr float kPunchSeconds = 0.3f;

private:
    void WriteLabel(const std::string& text);
    // Composes the change text when it is to be shown; false when nothing was composed.
    bool ComposeVariation(bool isUp, const std::string& difference);
};

}  // namespace UI
