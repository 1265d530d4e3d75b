// The skill toast's layout and the experience bar's, built in code. Sizes are units of the battle
// canvas.
#include "battle/hud/skillexp/SkillExpTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "battle/hud/skillexp/Pop_UserSkillDesc.h"
#include "battle/hud/skillexp/UISkillExpController.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UITemplates.h"

namespace UI {

namespace {

// Builds the object trees of the skill toast and the experience bar from three helpers: Box makes
// a child with a fixed rectangle, Picture and Label put an image or a text on it that takes no
// taps. LayoutToast fills the screen template handed out by List, while BuildBar builds directly
// under the parent it is given and returns the controller. Both store the widgets they make in the
// component's fields, which is how the toast's and the bar's own code find them later.
engine::Object* Box(engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 position = {}) {
    engine::Object* object = engine::Object::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // With both anchors on one point the rectangle doesn't stretch with its parent, so the size
    // delta is its actual size and the position an offset from that point.
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

engine::Image* Picture(engine::Object* object, engine::Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* Label(engine::Object* object, int fontSize, engine::TextAnchor alignment) {
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    return text;
}

// A band near the top of the screen; the toast takes no tap, so the battle goes on below it.
void LayoutToast(engine::Object& root, Pop_UserSkillDesc& toast) {
    auto* group = root.AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    toast.cg = group;
    engine::Object* panel = Box(&root, "Panel", {0.5f, 0.75f}, {900.0f, 200.0f});
    Picture(panel, engine::Color{0.0f, 0.0f, 0.0f, 0.75f});
    // Anchored to the panel's left edge: with a centred pivot, 140 wide and 100 in, the icon
    // covers 30 to 170 from that edge.
    toast.icon =
        Picture(Box(panel, "icon", {0.0f, 0.5f}, {140.0f, 140.0f}, {100.0f, 0.0f}), engine::Color::White());
    // Measured from the panel's centre, both texts run from -240 to 400. The icon ends at 170 -
    // 450 = -280, which leaves a gap of 40.
    toast.txtName = Label(Box(panel, "txtName", {0.5f, 0.5f}, {640.0f, 60.0f}, {80.0f, 50.0f}), 36,
                          engine::TextAnchor::MiddleLeft);
    toast.txtDesc = Label(Box(panel, "txtDesc", {0.5f, 0.5f}, {640.0f, 110.0f}, {80.0f, -30.0f}), 26,
                          engine::TextAnchor::UpperLeft);
}

}  // namespace

TemplateRegistry::List SkillExpTemplates::List() {
    return {UITemplates::Screen<Pop_UserSkillDesc>(UIID::Pop_UserSkillDesc, &LayoutToast)};
}

UISkillExpController* SkillExpTemplates::BuildBar(engine::Object& parent) {
    engine::Object* root = Box(&parent, "UISkillExpController", {0.5f, 0.5f}, {420.0f, 60.0f});
    auto* controller = root->AddComponent<UISkillExpController>();
    engine::Object* holder = Box(root, "holder", {0.5f, 0.5f}, {420.0f, 60.0f});
    controller->holder = holder;
    Picture(Box(holder, "back", {0.5f, 0.5f}, {300.0f, 24.0f}, {50.0f, 0.0f}),
            engine::Color{0.1f, 0.1f, 0.1f, 0.8f});
    // Shares the centre of the back picture and is 4 smaller each way, which leaves a border of 2
    // all round.
    engine::Image* bar = Picture(Box(holder, "bar", {0.5f, 0.5f}, {296.0f, 20.0f}, {50.0f, 0.0f}),
                                 engine::Color{0.3f, 0.8f, 1.0f, 1.0f});
    // The fill amount cuts the picture only in the Filled type; in another type the bar would stay
    // at full width.
    bar->SetType(engine::ImageType::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    // Empty until the controller's first Refresh sets the stage's real fill.
    bar->SetFillAmount(0.0f);
    controller->bar = bar;
    // The label covers -205 to -105 and the back starts at 50 - 150 = -100, so the two don't
    // touch.
    controller->txtLv = Label(Box(holder, "txtLv", {0.5f, 0.5f}, {100.0f, 40.0f}, {-155.0f, 0.0f}), 28,
                              engine::TextAnchor::MiddleCenter);
    controller->txtExp = Label(Box(holder, "txtExp", {0.5f, 0.5f}, {300.0f, 24.0f}, {50.0f, 0.0f}), 18,
                               engine::TextAnchor::MiddleCenter);
    return controller;
}

}  // namespace UI
