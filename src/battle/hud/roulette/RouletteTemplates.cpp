// RouletteTemplates: portrait layouts (1080 x 1920 design units) of the two skill popups and the
// reel cell. Pictures without art are tinted boxes.
#include "battle/hud/roulette/RouletteTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "battle/hud/Pop_SkillBonus.h"
#include "battle/hud/roulette/UISkillRulletController.h"
#include "battle/hud/roulette/UISkillSlotController.h"
#include "battle/hud/roulette/UISlotSkill.h"
#include "battle/hud/roulette/UISlotSkillRulletCell.h"
#include "battle/hud/roulette/UISlotSkillSelector.h"
#include "battle/hud/wave/Pop_SelectSkill.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/animator/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UITemplates.h"
#include "ui/ad/UIADButton.h"
#include "ui/behaviour/UICloseTimer.h"
#include "ui/text/RichTxt.h"
#include "ui/toggle/ActiveToggler.h"

namespace {

using UI::UIText;

// Builds the object trees of two skill popups and of the reel cell, and wires the new widgets into
// the fields of the popups and controllers. List pairs each screen id or cell path with its build
// function. The builders share small helpers for boxes, pictures, labels and tap areas, and Column
// assembles one reel column for the skill pick.
engine::Object* Box(engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 position = {}) {
    return UITemplates::Child(parent, name, anchor, size, position);
}

// Raycasts are off unless asked for, so that decoration does not take taps meant for a button
// under it; the blinds and tap areas pass true.
engine::Image* Picture(engine::Object* object, engine::Color color, bool takesTaps = false) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(takesTaps);
    return image;
}

// Returns the RichTxt wrapper, not the raw text, because the popups hold their labels as UIText.
// Raycasts are off so that a tap on a label reaches the button it sits on.
UIText* Label(engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
              glm::vec2 position, int fontSize) {
    engine::Object* object = Box(parent, name, anchor, size, position);
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    auto* label = object->AddComponent<UI::RichTxt>();
    label->textUI = text;
    return label;
}

// The picture must take raycasts, as it is the surface the button is tapped on.
engine::Button* TapArea(engine::Object* object, engine::Color color) {
    Picture(object, color, true);
    return object->AddComponent<engine::Button>();
}

const glm::vec2 kCentre(0.5f);

// One roulette column: a framed window with its reel, the picture, name and level shown once it
// has stopped, and the highlight of the selected column.
UI::UISlotSkillSelector* Column(engine::Object* area, int index) {
    // Column centres are 330 units apart: index 0 sits at -330, index 1 at 0 and index 2 at 330. A
    // width of 300 leaves a gap of 30 between neighbours.
    engine::Object* column = Box(area, "Slot" + std::to_string(index), kCentre, {300.0f, 460.0f},
                                 {-330.0f + 330.0f * index, 0.0f});
    auto* selector = column->AddComponent<UI::UISlotSkillSelector>();
    selector->cg = column->AddComponent<engine::CanvasGroup>();
    selector->btnSlot = TapArea(column, engine::Color{0.15f, 0.12f, 0.2f, 0.95f});
    // This is the image TapArea added to the column, so the line has to come after that call.
    selector->frame = column->GetComponent<engine::Image>();

    // 20 units larger than the column both ways, which leaves a rim of 10 on each side.
    engine::Object* fx = Box(column, "FxSelected", kCentre, {320.0f, 480.0f});
    Picture(fx, engine::Color{1.0f, 0.85f, 0.3f, 0.45f});
    selector->fxSelected = fx;

    // The window is one cell high plus the reel's view offset: 15 + 180 = 195 units.
    engine::Object* window =
        Box(column, "Window", {0.5f, 0.6f},
            {240.0f, UI::UISkillRulletController::kViewOffset + RouletteTemplates::kCellHeight});
    // Clips the strip, which is longer than the window once it holds its cells.
    window->AddComponent<engine::RectMask>();
    engine::Object* strip = Box(window, "Strip", {0.5f, 0.0f}, {240.0f, RouletteTemplates::kCellHeight});
    // With its pivot at the bottom the strip's origin is its lower edge, and the reel stacks the
    // cells upward from there at 0, 180, 360 and so on.
    strip->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.0f});
    auto* reel = window->AddComponent<UI::UISkillRulletController>();
    reel->holder = strip;
    selector->rullet = reel;

    // Shares the window's anchor, so the picture of the stopped column appears where the reel ran.
    engine::Object* icon = Box(column, "Icon", {0.5f, 0.6f}, {200.0f, 200.0f});
    selector->icon = Picture(icon, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    selector->txtName = Label(column, "Name", {0.5f, 0.22f}, {280.0f, 70.0f}, {}, 36);
    selector->txtLv = Label(column, "Lv", {0.5f, 0.08f}, {200.0f, 50.0f}, {}, 30);
    return selector;
}

void BuildSelectSkill(engine::Object& root, UI::Pop_SelectSkill& popup) {
    // The blind covers the whole design area and takes raycasts, so taps do not fall through to
    // what lies behind the popup.
    Picture(Box(&root, "Blind", kCentre, {1080.0f, 1920.0f}), engine::Color{0.0f, 0.0f, 0.0f, 0.7f}, true);

    engine::Object* top = Box(&root, "Top", {0.5f, 0.8f}, {900.0f, 200.0f});
    popup.trfTop = top;
    Label(top, "Title", kCentre, {900.0f, 90.0f}, {0.0f, 40.0f}, 56)->SetText("LEVEL UP");
    popup.txtLv = Label(top, "Lv", kCentre, {300.0f, 80.0f}, {0.0f, -50.0f}, 48);
    popup.txtGuide = Label(&root, "Guide", {0.5f, 0.7f}, {900.0f, 60.0f}, {}, 34);

    engine::Object* area = Box(&root, "SlotArea", kCentre, {1000.0f, 480.0f}, {0.0f, 60.0f});
    popup.trfSlotArea = area;
    auto* slots = area->AddComponent<UI::UISkillSlotController>();
    // A column is stored under the same index that sets its place, so slots[0] is the leftmost.
    for (int i = 0; i < UI::UISkillSlotController::kColumns; ++i)
        slots->slots[static_cast<size_t>(i)] = Column(area, i);
    popup.slotCon = slots;

    engine::Object* desc = Box(&root, "DescArea", {0.5f, 0.3f}, {960.0f, 220.0f});
    Picture(desc, engine::Color{0.1f, 0.1f, 0.15f, 0.9f});
    // The description text goes to the slot controller although its box lies outside SlotArea; the
    // popup itself keeps only the box.
    slots->txtDesc = Label(desc, "Desc", kCentre, {920.0f, 200.0f}, {}, 34);
    popup.trfDescArea = desc;

    engine::Object* select = Box(&root, "SelectButton", {0.5f, 0.15f}, {420.0f, 130.0f});
    popup.btnSelect = TapArea(select, engine::Color{0.25f, 0.6f, 0.3f, 1.0f});
    Label(select, "Text", kCentre, {400.0f, 110.0f}, {}, 44)->SetText("OK");
    popup.trfSelectButton = select;
}

// The message box is itself a button. The finger and the ad body start inactive, so they stay
// hidden until other code switches them on.
void BuildSkillBonus(engine::Object& root, UI::Pop_SkillBonus& popup) {
    Picture(Box(&root, "Blind", kCentre, {1080.0f, 1920.0f}), engine::Color{0.0f, 0.0f, 0.0f, 0.7f}, true);
    engine::Object* panel = Box(&root, "Panel", kCentre, {960.0f, 900.0f});
    Picture(panel, engine::Color{0.12f, 0.1f, 0.16f, 0.95f});

    engine::Object* slot = Box(panel, "SkillSlot", {0.5f, 0.78f}, {200.0f, 200.0f});
    auto* skillSlot = slot->AddComponent<UI::UISlotSkill>();
    skillSlot->icon = Picture(slot, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    skillSlot->txtLv = Label(slot, "Lv", {0.5f, 0.0f}, {200.0f, 50.0f}, {0.0f, -30.0f}, 30);
    popup.skillSlot = skillSlot;
    popup.txtSkillName = Label(panel, "SkillName", {0.5f, 0.6f}, {900.0f, 70.0f}, {}, 40);

    engine::Object* msgBox = Box(panel, "MsgBox", {0.5f, 0.38f}, {900.0f, 260.0f});
    popup.btnMsgBox = TapArea(msgBox, engine::Color{0.2f, 0.18f, 0.25f, 1.0f});
    popup.txtMsg = Label(msgBox, "Msg", kCentre, {860.0f, 240.0f}, {}, 34);
    engine::Object* finger = Box(msgBox, "Finger", {0.9f, 0.15f}, {60.0f, 60.0f});
    Picture(finger, engine::Color{1.0f, 1.0f, 1.0f, 0.9f});
    popup.fingerHolder = finger->AddComponent<engine::Animator>();
    finger->SetActive(false);

    engine::Object* ad = Box(panel, "AdButton", {0.5f, 0.14f}, {460.0f, 130.0f});
    // The visible button is a child of the object that carries UIADButton, so the toggle can hide
    // the body while the component above it stays active.
    engine::Object* adBody = Box(ad, "Body", kCentre, {460.0f, 130.0f});
    popup.adBtn = TapArea(adBody, engine::Color{0.9f, 0.6f, 0.15f, 1.0f});
    auto* adToggle = ad->AddComponent<UI::ActiveToggler>();
    adToggle->AddGroup(adBody);
    auto* offer = ad->AddComponent<UI::UIADButton>();
    offer->toggle = adToggle;
    offer->btn = popup.adBtn;
    offer->txtGuide = Label(adBody, "Guide", kCentre, {440.0f, 110.0f}, {}, 40);
    popup.adButton = offer;
    adBody->SetActive(false);

    engine::Object* close = Box(&root, "CloseButton", {0.5f, 0.12f}, {400.0f, 110.0f});
    popup.btnClose = TapArea(close, engine::Color{0.3f, 0.3f, 0.3f, 0.9f});
    auto* timer = close->AddComponent<UI::UICloseTimer>();
    timer->isSelfAppear = false;  // it follows the offer, not the opening
    timer->txtDesc = Label(close, "Text", kCentre, {380.0f, 90.0f}, {}, 34);
    // The timer shares the image that TapArea put on the close button.
    timer->btnImage = close->GetComponent<engine::Image>();
    popup.closeTimer = timer;
}

// The root gets its rect transform here, before the picture. Bottom anchors and pivot match the
// strip's, so the reel can place cell i at i times the cell height.
void BuildRulletCell(engine::Object& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({RouletteTemplates::kCellHeight, RouletteTemplates::kCellHeight});
    auto* cell = root.AddComponent<UI::UISlotSkillRulletCell>();
    cell->slotImage = Picture(&root, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace

// The popups are registered under their screen ids through typed builders; the cell is no screen,
// so it goes in under its path with a plain builder.
TemplateRegistry::List RouletteTemplates::List() {
    return {UITemplates::Screen<UI::Pop_SelectSkill>(UIID::Pop_SelectSkill, &BuildSelectSkill),
            UITemplates::Screen<UI::Pop_SkillBonus>(UIID::Pop_SkillBonus, &BuildSkillBonus),
            {CELL, &BuildRulletCell}};
}
