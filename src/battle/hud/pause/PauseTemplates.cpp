// Layout of the pause popup: a dark blind, a panel with the chapter and stage lines, the skill list
// with its tooltip, and the resume and give-up buttons; and the skill entry (icon, name, level).
#include "battle/hud/pause/PauseTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "battle/hud/pause/Pop_Pause.h"
#include "battle/hud/pause/UIPauseSkillListController.h"
#include "battle/hud/pause/UISkillToolTip.h"
#include "battle/hud/pause/UISlotSkillPause.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/animator/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UITemplates.h"
#include "ui/text/RichTxt.h"
#include "ui/toggle/ActiveToggler.h"

namespace UI {

namespace {

// Everything here is anchored to the middle of its parent, so positions are offsets from that
// middle, with positive y upwards.
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// Builds the raw text and wraps it in a RichTxt, which is returned so the caller can write through
// it. The text ignores the pointer, so a label lying on a button does not take its taps.
UIText* Label(engine::Object* parent, const std::string& name, glm::vec2 size, glm::vec2 position,
              int fontSize) {
    engine::Object* object = UITemplates::Child(parent, name, kCentre, size, position);
    auto* label = object->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(engine::Color::White());
    label->SetRaycastTarget(false);
    auto* widget = object->AddComponent<RichTxt>();
    widget->textUI = label;
    return widget;
}

// The picture and the button sit on the same object, and the caption is a child 20 units smaller
// each way, which leaves a margin of 10 on every side.
engine::Button* ButtonOf(engine::Object* parent, const std::string& name, glm::vec2 position,
                         engine::Color color, const std::string& caption) {
    engine::Object* object = UITemplates::Child(parent, name, kCentre, {300.0f, 110.0f}, position);
    object->AddComponent<engine::Image>()->SetColor(color);
    auto* button = object->AddComponent<engine::Button>();
    Label(object, "Text", {280.0f, 90.0f}, {}, 38)->SetText(caption);
    return button;
}

// Vertical places are measured on the 1200-high panel, whose edges lie at 600 and -600: the stage
// line at 440 with height 70 covers 405 to 475, just under the chapter line, which starts at 480.
void PauseLayout(engine::Object& root, Pop_Pause& pause) {
    root.AddComponent<engine::Image>()->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
    engine::Object* panel = UITemplates::Child(&root, "Panel", kCentre, {900.0f, 1200.0f});
    panel->AddComponent<engine::Image>()->SetColor(engine::Color{0.12f, 0.12f, 0.16f, 1.0f});
    pause.txtChpater = Label(panel, "Chapter", {800.0f, 80.0f}, {0.0f, 520.0f}, 46);
    pause.txtStage = Label(panel, "Stage", {800.0f, 70.0f}, {0.0f, 440.0f}, 38);

    engine::Object* list = UITemplates::Child(panel, "SkillList", kCentre, {800.0f, 560.0f}, {0.0f, 80.0f});
    auto* skills = list->AddComponent<UIPauseSkillListController>();
    engine::Object* holder = UITemplates::Child(list, "Holder", kCentre, {800.0f, 560.0f});
    // Four entries of the 180 width set in SlotLayout, with three gaps of 16, take 768 of the
    // holder's 800 units.
    auto* grid = holder->AddComponent<engine::HorizontalLayoutGroup>();
    grid->SetSpacing(16.0f);
    skills->holder = holder;

    engine::Object* tip = UITemplates::Child(panel, "ToolTip", kCentre, {800.0f, 220.0f}, {-0.0f, -300.0f});
    auto* toolTip = tip->AddComponent<UISkillToolTip>();
    // The visible part is a child box, so hiding it takes the background and both labels along
    // while the object carrying UISkillToolTip and the toggler stays active.
    engine::Object* box = UITemplates::Child(tip, "Box", kCentre, {800.0f, 220.0f});
    box->AddComponent<engine::Image>()->SetColor(engine::Color{0.2f, 0.2f, 0.26f, 1.0f});
    toolTip->txtName = Label(box, "Name", {760.0f, 60.0f}, {0.0f, 70.0f}, 38);
    toolTip->txtDesc = Label(box, "Desc", {760.0f, 130.0f}, {0.0f, -30.0f}, 30);
    auto* toggler = tip->AddComponent<ActiveToggler>();
    toggler->AddGroup(box);
    toolTip->toggler = toggler;
    // The tooltip starts hidden; the toggler holds the box as its group and can bring it up later.
    box->SetActive(false);
    skills->toolTip = toolTip;

    // Centred at 170 and -170 with a width of 300, the two buttons cover 20 to 320 and -320 to
    // -20, leaving 40 units between them.
    engine::Button* resume =
        ButtonOf(panel, "BtnResume", {170.0f, -500.0f}, engine::Color{0.22f, 0.45f, 0.75f, 1.0f}, "Resume");
    engine::Button* giveUp =
        ButtonOf(panel, "BtnGiveUp", {-170.0f, -500.0f}, engine::Color{0.6f, 0.2f, 0.2f, 1.0f}, "Give up");
    pause.btnResume = resume;
    pause.btnGiveUp = giveUp;
}

// The button is on the root, and the icon and labels ignore the pointer, so a tap anywhere on the
// entry reaches it.
void SlotLayout(engine::Object& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({180.0f, 220.0f});
    root.AddComponent<engine::Image>()->SetColor(engine::Color{0.25f, 0.25f, 0.3f, 1.0f});
    auto* slot = root.AddComponent<UISlotSkillPause>();
    slot->button = root.AddComponent<engine::Button>();
    slot->anim = root.AddComponent<engine::Animator>();
    engine::Object* icon = UITemplates::Child(&root, "Icon", kCentre, {120.0f, 120.0f}, {0.0f, 30.0f});
    auto* image = icon->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    slot->icon = image;
    slot->txtName = Label(&root, "Name", {170.0f, 40.0f}, {0.0f, -55.0f}, 24);
    slot->txtLv = Label(&root, "Lv", {170.0f, 36.0f}, {0.0f, -90.0f}, 24);
}

}  // namespace

TemplateRegistry::List PauseTemplates::List() {
    // The entry is registered as a template of its own, apart from the popup's layout. Its key
    // joins the folder and the name declared by UISlotSkillPause, so changing either one changes
    // the key it is found under.
    return {UITemplates::Screen<Pop_Pause>(UIID::Pop_Pause, PauseLayout),
            {std::string(kSlotFolder) + UISlotSkillPause::kTemplate, SlotLayout}};
}

}  // namespace UI
