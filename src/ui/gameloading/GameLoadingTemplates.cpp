// Layout of the loading screen: a dark full-screen blind, the title in the upper third, the gauge
// and the status line near the bottom (one shown at a time by the toggler), a start button over
// the whole screen with its blinking prompt, and a small debug line in the corner.
#include "ui/gameloading/GameLoadingTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UITemplates.h"
#include "ui/gameloading/GameLoading.h"
#include "ui/text/RichTxt.h"
#include "ui/toggle/ActiveToggler.h"

namespace UI {

namespace {


UIText* Label(engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
              glm::vec2 position, int fontSize,
              engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::Object* object = UITemplates::Child(parent, name, anchor, size, position);
    auto* label = object->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    auto* widget = object->AddComponent<RichTxt>();
    widget->textUI = label;
    return widget;
}

void Layout(engine::Object& root, GameLoading& screen) {
    auto* blind = root.AddComponent<engine::Image>();
    blind->SetColor(engine::Color{0.02f, 0.02f, 0.06f, 1.0f});
    blind->SetRaycastTarget(true);
    screen.blind = blind;

    const glm::vec2 middle(0.5f);
    engine::Object* title = UITemplates::Child(&root, "Title", {0.5f, 0.7f}, {900.0f, 300.0f});
    Label(title, "Name", middle, {900.0f, 300.0f}, {}, 120)->SetText("DEEPVAULT");
    screen.trTitle = title;

    // Element 0: the bar (0..1, display only) with its percentage.
    engine::Object* gauge = UITemplates::Child(&root, "Gauge", {0.5f, 0.15f}, {800.0f, 40.0f});
    auto* background = gauge->AddComponent<engine::Image>();
    background->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.2f});
    background->SetRaycastTarget(false);
    engine::Object* fill = UITemplates::Child(gauge, "Fill", middle, {800.0f, 40.0f});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->SetColor(engine::Color{0.95f, 0.75f, 0.2f, 1.0f});
    fillImage->SetRaycastTarget(false);
    auto* bar = gauge->AddComponent<engine::Slider>();
    bar->SetFillRect(fill->GetComponent<engine::RectTransform>());
    bar->SetInteractable(false);
    screen.progressBar = bar;
    screen.textProgressRate = Label(gauge, "Rate", middle, {300.0f, 60.0f}, {0.0f, 60.0f}, 36);
    gauge->SetActive(false);

    // Element 1: the status text with its running dots just right of it.
    engine::Object* status = UITemplates::Child(&root, "Status", {0.5f, 0.1f}, {900.0f, 60.0f});
    screen.textStatus = Label(status, "Text", middle, {800.0f, 60.0f}, {}, 36);
    screen.textStatusDot =
        Label(status, "Dots", middle, {80.0f, 60.0f}, {440.0f, 0.0f}, 36, engine::TextAnchor::MiddleLeft);
    status->SetActive(false);

    auto* toggler = root.AddComponent<ActiveToggler>();
    toggler->AddGroup(gauge);
    toggler->AddGroup(status);
    screen.toggleElement = toggler;

    // A tap anywhere starts, once the title is in place and the button shows.
    engine::Object* start = UITemplates::Child(&root, "BtnStart", middle, {0.0f, 0.0f});
    auto* startRect = start->GetComponent<engine::RectTransform>();
    startRect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    auto* startImage = start->AddComponent<engine::Image>();
    startImage->SetColor(engine::Color::Clear());
    startImage->SetRaycastTarget(true);
    screen.btnStart = start->AddComponent<engine::Button>();
    engine::Object* prompt = UITemplates::Child(start, "Prompt", {0.5f, 0.3f}, {800.0f, 80.0f});
    Label(prompt, "Text", middle, {800.0f, 80.0f}, {}, 48)->SetText("Tap to start");
    screen.trStart = prompt;
    start->SetActive(false);

    screen.debugText = Label(&root, "Debug", {0.0f, 0.0f}, {600.0f, 40.0f}, {310.0f, 30.0f}, 24,
                             engine::TextAnchor::MiddleLeft);
}

}  // namespace

TemplateRegistry::List GameLoadingTemplates::List() {
    return {UITemplates::Screen<GameLoading>(UIID::GameLoading, Layout)};
}

}  // namespace UI
