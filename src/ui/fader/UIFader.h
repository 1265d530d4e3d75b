// UIFader: the full-screen colour layer, kept across scenes on the top sorting layer "UI_6", that
// the scene changer fades out before a load and in after it. Its fades run on unscaled time, so a
// change requested while the game is paused (time scale 0) still fades and completes.
#pragma once

#include "app/TemplateRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

class UIFader : public engine::Component {
public:
    static constexpr const char* TemplateName = "UI/Common/UIFader";
    static constexpr const char* SortingLayer = "UI_6";

    engine::Ref<engine::Canvas> canvas;
    // The full-screen image whose colour and alpha are the fade.
    engine::Ref<engine::Image> blind;

    // The fader, made from its template on first use and kept across loads; null (with an error
    // line) when the template is not registered.
    static UIFader* In();
    // The fader exists and is active and enabled.
    static bool activated();
    // Shows the fader on "UI_6" over the world camera of Port<FaderCamera>.
    static UIFader* Open();
    // Open(), then Set(fadeColor, 1 when fillColorOnStart else 0).
    static UIFader* Open(engine::Color fadeColor, bool fillColorOnStart);
    // From opaque to clear when isIn, from clear to opaque otherwise, closing itself at the end.
    static engine::Tween FadeOnce(bool isIn, engine::Color fadeColor, float duration);
    // Completes a running fade (an auto-closing one closes), then hides the fader. Nothing when no
    // fader was ever made.
    static void Close();

    // Stops a running fade where it is (no completion) and shows the colour's red, green and blue
    // at `alpha`; the colour's own alpha is not used.
    UIFader* Set(engine::Color fadeColor, float alpha);
    // Tweens the blind's alpha to endAlpha over `duration` seconds of unscaled time.
    engine::Tween Fade(float endAlpha, float duration, bool autoClose);
    // To alpha 0 when isIn (the scene shows through), else to alpha 1.
    engine::Tween Fade(bool isIn, float duration, bool autoClose);
    // Kills the blind's tweens, completing them.
    void CloseBlind();
    // True while a fade tween runs.
    bool isFading() const { return _isFading && _fade.IsActive(); }

    // The template: an inactive root canvas with a full-screen blind image.
    static TemplateRegistry::Entry Template();

private:
    bool _isFading = false;
    engine::Tween _fade;
};
