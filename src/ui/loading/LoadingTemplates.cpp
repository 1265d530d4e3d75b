// Layouts of the blocking screens: each is one full-screen image that takes every tap.
#include "ui/loading/LoadingTemplates.h"

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UITemplates.h"
#include "ui/loading/Blind.h"
#include "ui/loading/Loading.h"
#include "ui/loading/Pop_Block.h"
#include "ui/loading/WebLoading.h"

namespace UI {

namespace {

// The screen's own full-screen image: drawn in `color`, and a hit target even when clear.
engine::Image* FullScreenImage(engine::Object& root, engine::Color color) {
    auto* image = root.AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(true);
    return image;
}

// The waiting graphic in the middle of the screen, 160 units square.
engine::Object* WaitGraphic(engine::Object& root) {
    engine::Object* graphic = engine::Object::Create("Graphic", &root);
    auto* rect = graphic->AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(glm::vec2(160.0f));
    graphic->AddComponent<engine::Image>()->SetRaycastTarget(false);
    return graphic;
}

}  // namespace

TemplateRegistry::List LoadingTemplates::List() {
    const engine::Color dim{0.0f, 0.0f, 0.0f, 0.5f};
    return {
        UITemplates::Screen<Loading>(UIID::Loading,
                                     [dim](engine::Object& root, Loading& loading) {
                                         FullScreenImage(root, dim);
                                         loading.graphic = WaitGraphic(root);
                                     }),
        UITemplates::Screen<Blind>(UIID::Blind,
                                   [](engine::Object& root, Blind&) {
                                       // The blind's alpha is set at each opening (dark or clear).
                                       FullScreenImage(root, engine::Color{0.0f, 0.0f, 0.0f, 0.7f});
                                       root.AddComponent<engine::Button>();
                                   }),
        UITemplates::Screen<Pop_Block>(
            UIID::Pop_Block,
            [](engine::Object& root, Pop_Block&) { FullScreenImage(root, engine::Color::Clear()); }),
        UITemplates::Screen<WebLoading>(UIID::WebLoading,
                                        [dim](engine::Object& root, WebLoading&) {
                                            FullScreenImage(root, dim);
                                            WaitGraphic(root);
                                        }),
    };
}

}  // namespace UI
