// Layout of the focus popup: the root rectangle is the hole, a huge dim image below it paints
// everywhere but the hole, and a clear button covering the hole takes the taps.
#include "ui/blind/BlindFocusTemplates.h"

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UITemplates.h"
#include "ui/blind/Pop_BlindFocus.h"
#include "ui/blind/UICutoutMask.h"

namespace UI {

TemplateRegistry::List BlindFocusTemplates::List() {
    return {
        UITemplates::Screen<Pop_BlindFocus>(
            UIID::Pop_BlindFocus,
            [](engine::Object& root, Pop_BlindFocus&) {
                // The hole: centred, opened wide until a focus shrinks it.
                auto* hole = root.GetComponent<engine::RectTransform>();
                hole->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
                hole->SetSizeDelta(glm::vec2(Pop_BlindFocus::kOpenSize));

                engine::Object* dim = engine::Object::Create("Dim", &root);
                auto* dimRect = dim->AddComponent<engine::RectTransform>();
                dimRect->SetSizeDelta(glm::vec2(20000.0f));  // covers any screen wherever the hole moves
                auto* mask = dim->AddComponent<UICutoutMask>();
                mask->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.7f});
                mask->SetRaycastTarget(true);  // taps outside the hole are swallowed
                mask->SetHole(hole);

                engine::Object* tap = engine::Object::Create("Btn", &root);
                auto* tapRect = tap->AddComponent<engine::RectTransform>();
                tapRect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
                tapRect->SetSizeDelta(glm::vec2(0.0f));
                auto* tapImage = tap->AddComponent<engine::Image>();
                tapImage->SetColor(engine::Color::Clear());
                tapImage->SetRaycastTarget(true);
                tap->AddComponent<engine::Button>();
            }),
    };
}

}  // namespace UI
