// The scene fader: its template, lookup and fades.
#include "ui/fader/UIFader.h"

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Port.h"
#include "ui/fader/FaderCamera.h"

namespace {

// The one fader of the current run: a Ref reads null once its runtime has ended.
engine::Ref<UIFader>& Instance() {
    static engine::Ref<UIFader> instance;
    return instance;
}

}  // namespace

// The reference is stored only once a fader component has been found, so after a failure the next
// call tries the template again.
UIFader* UIFader::In() {
    engine::Ref<UIFader>& instance = Instance();
    if (UIFader* live = instance.Get()) return live;
    engine::Templates& store = engine::Templates::Get();
    if (!store.Has(TemplateName)) {
        engine::Log::Error(std::string("UIFader: template not registered: ") + TemplateName);
        return nullptr;
    }
    engine::Object* object = store.Instantiate(TemplateName);
    UIFader* fader = object != nullptr ? object->GetComponent<UIFader>() : nullptr;
    if (fader == nullptr) {
        engine::Log::Error(std::string("UIFader: template has no fader: ") + TemplateName);
        // Removes the object just made, so repeated failed calls don't pile up copies without a
        // fader.
        engine::Object::Destroy(object);
        return nullptr;
    }
    // A fade-out before a load and the fade-in after it use this same object, so it has to outlive
    // the scene change.
    engine::Object::KeepAcrossLoads(object);
    instance = fader;
    return fader;
}

// Asks Instance() and not In(), because In() would create the fader just to answer the question.
bool UIFader::activated() {
    UIFader* fader = Instance().Get();
    return fader != nullptr && fader->IsActiveAndEnabled();
}

UIFader* UIFader::Open() {
    UIFader* fader = In();
    if (fader == nullptr) return nullptr;
    if (engine::Canvas* target = fader->canvas.Get())
        target->SetWorldCamera(Port<FaderCamera>::In().WorldCamera());
    // The template's root is inactive, and Close deactivates it again, so each opening has to
    // switch it on.
    fader->Owner()->SetActive(true);
    if (engine::Canvas* target = fader->canvas.Get()) target->SetSortingLayerName(SortingLayer);
    return fader;
}

UIFader* UIFader::Open(engine::Color fadeColor, bool fillColorOnStart) {
    UIFader* fader = Open();
    if (fader == nullptr) return nullptr;
    return fader->Set(fadeColor, fillColorOnStart ? 1.0f : 0.0f);
}

// isIn also serves as fillColorOnStart, which makes the start the opposite of the end: true sets
// alpha 1 and tweens to 0, false sets 0 and tweens to 1. Without a fader the returned tween is
// empty.
engine::Tween UIFader::FadeOnce(bool isIn, engine::Color fadeColor, float duration) {
    UIFader* fader = Open(fadeColor, isIn);
    if (fader == nullptr) return {};
    return fader->Fade(isIn, duration, true);
}

void UIFader::Close() {
    UIFader* fader = Instance().Get();
    if (fader == nullptr) return;
    // Comes before the object is hidden so that a running fade reaches its end value and its
    // completion runs. For an auto-closing fade that completion calls Close itself.
    fader->CloseBlind();
    fader->Owner()->SetActive(false);
}

UIFader* UIFader::Set(engine::Color fadeColor, float alpha) {
    if (engine::Image* image = blind.Get()) {
        // Killed without completing: the completion of an earlier auto-closing fade would hide the
        // fader that Open has just shown.
        engine::Tweens::Kill(image, false);
        image->SetColor(fadeColor.WithAlpha(alpha));
    }
    // The killed tween's completion never runs to clear this flag, so it is cleared here.
    _isFading = false;
    return this;
}

engine::Tween UIFader::Fade(float endAlpha, float duration, bool autoClose) {
    engine::Image* image = blind.Get();
    // Without an image there is no tween and so no completion: autoClose has no effect and the
    // fader stays as it is.
    if (image == nullptr) return {};
    // The tween can outlive the fader, so its completion holds a reference it can test instead of
    // a bare pointer.
    engine::Ref<UIFader> self(this);
    // Unscaled: the scene changer waits for this fade, and the battle may be paused at speed 0.
    _fade =
        engine::WidgetTweens::Alpha(*image, endAlpha, duration).SetUpdate(true).OnComplete([self, autoClose] {
            UIFader* fader = self.Get();
            if (fader == nullptr) return;
            fader->_isFading = false;
            if (autoClose) Close();
        });
    _isFading = true;
    return _fade;
}

engine::Tween UIFader::Fade(bool isIn, float duration, bool autoClose) {
    // The float argument selects the other overload; passing isIn itself would call this one again
    // without end.
    return Fade(isIn ? 0.0f : 1.0f, duration, autoClose);
}

void UIFader::CloseBlind() {
    // Completing is what separates this from Set: the blind jumps to its end alpha and the fade's
    // callback runs.
    if (engine::Image* image = blind.Get()) engine::Tweens::Kill(image, true);
}

TemplateRegistry::Entry UIFader::Template() {
    return {TemplateName, [](engine::Object& root) {
                root.AddComponent<engine::RectTransform>();
                auto* rootCanvas = root.AddComponent<engine::Canvas>();
                rootCanvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
                rootCanvas->SetSortingLayerName(SortingLayer);

                engine::Object* blindObject = engine::Object::Create("Blind", &root);
                auto* rect = blindObject->AddComponent<engine::RectTransform>();
                // Anchors at 0 and 1 with a size delta of 0 tie the blind to its parent's edges,
                // so it covers the canvas at any resolution.
                rect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
                rect->SetSizeDelta(glm::vec2(0.0f));
                auto* image = blindObject->AddComponent<engine::Image>();
                // Clear black until a fade sets it; it takes the taps that reach it while shown.
                image->SetColor(engine::Color::Clear());

                auto* fader = root.AddComponent<UIFader>();
                // Open reaches the canvas, and Set and Fade the image, only through these two
                // references.
                fader->canvas = rootCanvas;
                fader->blind = image;
                // Hidden until the first fade opens it.
                root.SetActive(false);
            }};
}
