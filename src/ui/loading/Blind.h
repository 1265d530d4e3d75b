// UI::Blind: a dark or clear full-screen layer behind a screen that closes with it. One that closes
// on a tap takes the back key for its screen; any other one holds the back key locked while open.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "ui/UIObject.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class UICanvas;

namespace UI {

class Blind : public UIObject {
public:
    class Param : public UIObject::IParam, public std::enable_shared_from_this<Param> {
    public:
        // The screen the blind belongs to.
        engine::Ref<UIObject> link;
        // A tap on the blind, and the back key, close the linked screen.
        bool closeOnClick = false;
        // Dark (alpha 1) when true, clear (alpha 0) otherwise.
        bool blind = false;

        int32_t PoolAmount() const override { return 5; }
        void Clear() override { link = nullptr; }
        // Opens the blind on the canvas; null when nothing opened.
        Blind* Open(UICanvas* uiCanvas);
    };

    // The screen it belongs to while open.
    engine::Ref<UIObject> linkedObject;
    engine::Ref<engine::Image> imageBlind;
    engine::Ref<engine::Button> buttonClose;

    static std::shared_ptr<Param> Set(UIObject* linkTarget, bool closeOnClick, bool blind);
    // closeOnClick and blind from the target's options (CloseEx and Blind).
    static std::shared_ptr<Param> Set(UIObject* linkTarget);

    // The current opening's parameter, or null.
    std::shared_ptr<Param> blindParam() const;

    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;
    // Closes the linked screen when the blind closes on a tap.
    void OnClick();

    // Replaces only the image's alpha.
    void SetAlpha(float alpha);
    void SetColor(engine::Color color);
    // Replaces only the local depth (z).
    void SetDepth(float z);

    // Fills the image and the button from the blind's own object when the template left them empty.
    void Reset() override;

private:
    bool closeOnClick = false;
    bool tookBackKey = false;
};

}  // namespace UI
