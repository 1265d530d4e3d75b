// The title panel's layout: the game's name, a bar with its percentage under it, the status line
// with its running dots, and a full-screen start button that shows once the boot is complete.
#include "app/boot/BootTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "app/boot/Pan_Title.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UITemplates.h"
#include "ui/text/RichTxt.h"
#include "ui/toggle/ActiveToggler.h"

namespace {


// Builds a child with two components, the engine text that draws and the RichTxt widget that
// drives it through textUI, and returns the widget so the caller can set its text or keep it in a
// panel field. Raycasts are off because a label is not something to press.
UI::UIText* Label(engine::Object* parent, const std::string& name, glm::vec2 size, glm::vec2 position,
                  int fontSize, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::Object* object = UITemplates::Child(parent, name, glm::vec2(0.5f), size, position);
    auto* label = object->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    auto* widget = object->AddComponent<UI::RichTxt>();
    widget->textUI = label;
    return widget;
}

// Builds the tree under the root and fills the panel fields that Pan_Title works through: the bar,
// the three texts, the button and the toggler. A field left unset here raises no error there,
// since Pan_Title checks each one before use; that part of the display just stays still.
void Layout(engine::Object& root, UI::Pan_Title& panel) {
    auto* background = root.AddComponent<engine::Image>();
    background->SetColor(engine::Color{0.02f, 0.02f, 0.06f, 1.0f});
    background->SetRaycastTarget(true);

    engine::Object* title = UITemplates::Child(&root, "Title", {0.5f, 0.7f}, {900.0f, 300.0f});
    Label(title, "Name", {900.0f, 300.0f}, {}, 120)->SetText("DEEPVAULT");

    // The loading look: bar, percentage and status line.
    engine::Object* loading = UITemplates::Child(&root, "Loading", {0.5f, 0.15f}, {900.0f, 200.0f});
    engine::Object* gauge = UITemplates::Child(loading, "Gauge", glm::vec2(0.5f), {800.0f, 40.0f});
    auto* gaugeImage = gauge->AddComponent<engine::Image>();
    gaugeImage->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.2f});
    gaugeImage->SetRaycastTarget(false);
    engine::Object* fill = UITemplates::Child(gauge, "Fill", glm::vec2(0.5f), {800.0f, 40.0f});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->SetColor(engine::Color{0.95f, 0.75f, 0.2f, 1.0f});
    fillImage->SetRaycastTarget(false);
    auto* bar = gauge->AddComponent<engine::Slider>();
    bar->SetFillRect(fill->GetComponent<engine::RectTransform>());
    // The bar only displays: its value comes from Pan_Title::SetProgressVal, not from dragging.
    bar->SetInteractable(false);
    panel.loadingBar = bar;
    panel.txtLoadingRatio = Label(loading, "Ratio", {300.0f, 60.0f}, {0.0f, 60.0f}, 36);
    panel.txtStatus = Label(loading, "Status", {800.0f, 60.0f}, {0.0f, -60.0f}, 36);
    // Left-aligned so the dots grow to the right without shifting. Measured from centres, the
    // status label spans -400 to 400 and this one 400 to 480, so the dots begin where the status
    // box ends.
    panel.txtStatusDots =
        Label(loading, "Dots", {80.0f, 60.0f}, {440.0f, -60.0f}, 36, engine::TextAnchor::MiddleLeft);

    // The completed look: a tap anywhere.
    engine::Object* start = UITemplates::Child(&root, "BtnStart", glm::vec2(0.5f), {0.0f, 0.0f});
    // Anchored to opposite corners of the parent, so the zero size given above adds nothing and
    // the button covers the whole panel.
    start->GetComponent<engine::RectTransform>()->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    auto* startImage = start->AddComponent<engine::Image>();
    // Invisible, yet still a raycast target, so the button has an area to press.
    startImage->SetColor(engine::Color::Clear());
    startImage->SetRaycastTarget(true);
    auto* button = start->AddComponent<engine::Button>();
    panel.btnStart = button;
    Label(start, "Prompt", {800.0f, 80.0f}, {0.0f, -500.0f}, 48)->SetText("Tap to start");
    // Matches the toggler's off state, so the prompt is hidden before Pan_Title::SetState first
    // runs.
    start->SetActive(false);

    // Off shows the loading look, on the completed one.
    auto* toggler = root.AddComponent<UI::ActiveToggler>();
    toggler->AddGroup(loading);
    toggler->AddGroup(start);
    toggler->_exclusive = start;
    panel.toggler = toggler;
}

}  // namespace

// Layout is passed as a function and is not run here.
TemplateRegistry::List BootTemplates::List() {
    return {UITemplates::Screen<UI::Pan_Title>(UIID::Pan_Title, Layout)};
}
