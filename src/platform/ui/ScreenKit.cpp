// Building blocks of the stand-ins' screens.
#include "platform/ui/ScreenKit.h"

#include "engine/core/Object.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform::screenkit {

// Builds the object trees the screens are made of. MakeOverlay creates the root that a screen
// hangs its parts on, and MakeRect underlies every other piece: panels and labels add a graphic to
// a rectangle, and a button is a panel with a label inside. The caller owns the overlay and has to
// destroy its root object, since a scene load does not remove it.
engine::Canvas* MakeOverlay(const std::string& name, const ScreenStyle& style, engine::Color backdrop) {
    engine::Object* root = engine::Object::Create(name);
    engine::Object::KeepAcrossLoads(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    const std::vector<std::string>& layers = engine::SortingLayers::Current().Names();
    // Without a layer in the style, the last name in the current list is used.
    canvas->SetSortingLayerName(style.sortingLayer.empty() ? layers.back() : style.sortingLayer);
    canvas->SetSortingOrder(style.sortingOrder);
    canvas->UpdateRoot();
    // Anchors from corner to corner with no size delta make the backdrop cover the whole root.
    engine::RectTransform* fill =
        MakeRect(root, "Backdrop", glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(0.0f));
    fill->Owner()->AddComponent<engine::Image>()->SetColor(backdrop);
    return canvas;
}

engine::RectTransform* MakeRect(engine::Object* parent, const std::string& name, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, glm::vec2 position, glm::vec2 sizeDelta,
                                glm::vec2 pivot) {
    engine::Object* object = engine::Object::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    // With equal anchors the delta is the size itself, as for a 920 by 720 dialog; with anchors
    // apart it is added to the span between them, so a width of 0 means the parent's width.
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Image* MakePanel(engine::Object* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                         engine::Color color) {
    engine::RectTransform* rect = MakeRect(parent, name, glm::vec2(0.5f), glm::vec2(0.5f), position, size);
    auto* image = rect->Owner()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* MakeLabel(engine::Object* parent, const std::string& name, const std::string& text,
                        int fontSize, engine::TextAnchor alignment, glm::vec2 position, glm::vec2 size) {
    engine::RectTransform* rect = MakeRect(parent, name, glm::vec2(0.5f), glm::vec2(0.5f), position, size);
    auto* label = rect->Owner()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(kText);
    label->SetRichText(false);  // product titles and ids are shown as they are
    // Lets a tap on a button's text reach the button's image beneath it.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* MakeButton(engine::Object* parent, const std::string& name, const std::string& label,
                           glm::vec2 position, glm::vec2 size, engine::Color color) {
    engine::Image* image = MakePanel(parent, name, position, size, color);
    auto* button = image->Owner()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    engine::Text* text = MakeLabel(image->Owner(), "Label", label, 44, engine::TextAnchor::MiddleCenter,
                                   glm::vec2(0.0f), size);
    // MakeLabel gives a fixed size around the centre, so the label is re-anchored to follow the
    // button. The size delta must then be zeroed: left at 520, it would make the label of a
    // 520-unit button 1040 wide.
    text->GetRectTransform()->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    text->GetRectTransform()->SetSizeDelta(glm::vec2(0.0f));
    return button;
}

glm::vec2 ScreenCentre(const engine::RectTransform& rect) {
    auto corners = rect.WorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their average is the centre: (100, 200) and (300,
    // 400) give (200, 300).
    glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    auto* canvas = rect.Owner()->GetComponentInParent<engine::Canvas>(true);
    // An element under no canvas returns its world x and y unchanged.
    return canvas ? canvas->WorldToScreen(centre) : glm::vec2(centre);
}

}  // namespace platform::screenkit
