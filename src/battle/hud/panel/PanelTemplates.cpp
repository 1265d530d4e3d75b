// The battle panel's screen template, built in code on the 1080 x 1920 battle canvas: the HUD layer
// at the back, the wave counter, party markers and experience bar along the top with the pause,
// cheat and tutorial-skip buttons in the corners, and the bottom bar with the mana counter, the
// hand and the trash can, the start and speed buttons standing just above its right end.
#include "battle/hud/panel/PanelTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "battle/hud/card/CardTemplates.h"
#include "battle/hud/card/UIHandPanController.h"
#include "battle/hud/card/UITrashCan.h"
#include "battle/hud/hand/CardSlot.h"
#include "battle/hud/hand/UIHandController.h"
#include "battle/hud/panel/Pan_Stage.h"
#include "battle/hud/panel/UIManaController.h"
#include "battle/hud/panel/UIStageSpeedButton.h"
#include "battle/hud/skillexp/SkillExpTemplates.h"
#include "battle/hud/skillexp/UISkillExpController.h"
#include "battle/hud/wavectl/UIMonsterPartyController.h"
#include "battle/hud/wavectl/UIWaveController.h"
#include "battle/hud/wavectl/UIWaveStarter.h"
#include "battle/hud/wavectl/WaveControlTemplates.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/Color.h"
#include "engine/render/PlaceholderRecipe.h"
#include "engine/render/Sprite.h"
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

constexpr float kBottomHeight = 300.0f;  // the bottom bar, from the screen's lower edge
// The drag area switches at a fifth of the screen height; the line shows where.
constexpr float kDragDivY = 1920.0f * 0.2f;

// A rectangle anchored at one point of its parent (0..1), moved by `position` from it.
engine::Object* At(engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 position = {}) {
    return UITemplates::Child(parent, name, anchor, size, position);
}

// A rectangle filling its parent.
engine::Object* Fill(engine::Object* parent, const std::string& name) {
    engine::Object* object = engine::Object::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rect->SetSizeDelta(glm::vec2(0.0f));
    return object;
}

// Pictures only take the pointer where asked: the battlefield under the panel takes the taps.
engine::Image* Picture(engine::Object* object, engine::Color color, bool takesPointer = false) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(takesPointer);
    return image;
}

UIText* Label(engine::Object* object, int fontSize, const std::string& text = {},
              engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* raw = object->AddComponent<engine::Text>();
    raw->SetFontSize(fontSize);
    raw->SetAlignment(alignment);
    raw->SetColor(engine::Color::White());
    raw->SetRaycastTarget(false);
    raw->SetText(text);
    auto* widget = object->AddComponent<RichTxt>();
    widget->textUI = raw;
    return widget;
}

// A tappable square with a caption.
engine::Button* ButtonBox(engine::Object* object, engine::Color color, const std::string& caption,
                          int fontSize) {
    Picture(object, color, true);
    Label(Fill(object, "caption"), fontSize, caption);
    return object->AddComponent<engine::Button>();
}

engine::SpritePtr SpeedFace(const char* name, engine::Color fill, const char* label) {
    engine::PlaceholderRecipe recipe;
    recipe.shape = engine::PlaceholderShape::Circle;
    recipe.size = {140, 140};
    recipe.fill = fill;
    recipe.label = label;
    return engine::Sprite::FromPlaceholder(name, recipe);
}

// Top row: pause (left), wave counter and party markers (middle), experience bar (right), and the
// developer labels along the very top.
void BuildTop(engine::Object& root, Pan_Stage& panel) {
    engine::Object* pause = At(&root, "BtnPause", {0.0f, 1.0f}, {130.0f, 130.0f}, {95.0f, -95.0f});
    ButtonBox(pause, {0.25f, 0.27f, 0.33f, 0.95f}, "II", 56);
    panel.trfPause = pause;

    engine::Object* cheat = At(&root, "BtnCheat", {0.0f, 1.0f}, {130.0f, 70.0f}, {95.0f, -215.0f});
    ButtonBox(cheat, {0.55f, 0.2f, 0.55f, 0.95f}, "CHEAT", 24);
    cheat->SetActive(false);
    panel.objCheat = cheat;

    // The counter text of the wave controls sits here; the start button is moved to the starter.
    engine::Object* counter = At(&root, "WaveCounter", {0.5f, 1.0f}, {300.0f, 90.0f}, {0.0f, -85.0f});
    Picture(counter, {0.0f, 0.0f, 0.0f, 0.45f});
    panel.waveCounter = counter;
    UIWaveController* waves = WaveControlTemplates::BuildControls(*counter);
    panel.uiWaveCon = waves;
    if (engine::Object* text = waves->txtWavNo ? waves->txtWavNo->Owner() : nullptr) {
        auto* rect = text->GetComponent<engine::RectTransform>();
        rect->SetAnchoredPosition(glm::vec2(0.0f));
        rect->SetSizeDelta({300.0f, 90.0f});
        waves->txtWavNo->SetFontSize(48);
    }
    if (auto* rect = waves->Owner()->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({300.0f, 90.0f});

    engine::Object* parties = At(&root, "Parties", {0.5f, 1.0f}, {600.0f, 40.0f}, {0.0f, -160.0f});
    WaveControlTemplates::BuildPartyBar(*parties);

    engine::Object* exp = At(&root, "ExpBar", {1.0f, 1.0f}, {320.0f, 80.0f}, {-200.0f, -85.0f});
    panel.expBarCon = SkillExpTemplates::BuildBar(*exp);

    engine::Object* skip = At(&root, "TutorialSkip", {1.0f, 1.0f}, {200.0f, 80.0f}, {-140.0f, -190.0f});
    engine::Object* skipButton = Fill(skip, "BtnSkip");
    ButtonBox(skipButton, {0.75f, 0.45f, 0.15f, 0.95f}, "SKIP", 32);
    skipButton->SetActive(false);
    auto* skipToggler = skip->AddComponent<ActiveToggler>();
    skipToggler->AddGroup(skipButton);
    panel.toggleTutorialSkip = skipToggler;

    panel.txtLogChapterAndStageAndDiff =
        Label(At(&root, "TxtChapterStage", {0.5f, 1.0f}, {200.0f, 30.0f}, {0.0f, -20.0f}), 20);
    panel.txtLog = Label(At(&root, "TxtLog", {0.0f, 1.0f}, {400.0f, 30.0f}, {420.0f, -20.0f}), 20, {},
                         engine::TextAnchor::MiddleLeft);
}

// Bottom bar: its empty background takes the taps that clear the selection; the mana counter on
// the left, the hand with the panel that replaces it while dragging or selling in the middle, the
// trash can on the right.
void BuildBottom(engine::Object& root, Pan_Stage& panel) {
    engine::Object* bottom = engine::Object::Create("BottomArea", &root);
    auto* rect = bottom->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({0.0f, kBottomHeight});
    rect->SetAnchoredPosition(glm::vec2(0.0f));
    Picture(bottom, {0.08f, 0.07f, 0.1f, 0.85f}, true);
    bottom->AddComponent<engine::Button>();
    panel.bottomArea = rect;

    engine::Object* mana = At(bottom, "Mana", {0.0f, 0.5f}, {150.0f, 150.0f}, {95.0f, 0.0f});
    Picture(mana, {0.2f, 0.45f, 0.95f, 1.0f});
    auto* counter = mana->AddComponent<UIManaController>();
    counter->txtMana = Label(Fill(mana, "txtMana"), 56, "0");
    panel.mana = counter;

    engine::Object* handPanel = engine::Templates::Get().Instantiate(CardTemplates::HAND_PANEL, bottom);
    if (handPanel != nullptr) {
        auto* pan = handPanel->GetComponent<UIHandPanController>();
        engine::Object* grid = pan != nullptr && pan->cgGrid ? pan->cgGrid->Owner() : handPanel;
        auto* row = grid->GetComponent<engine::HorizontalLayoutGroup>();
        if (row == nullptr) row = grid->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetSpacing(24.0f);
        row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        row->SetChildControlSize(false, false);
        row->SetChildForceExpand(false, false);

        auto* hand = handPanel->AddComponent<UIHandController>();
        engine::Object* slot = At(handPanel, "CardSlot", {0.5f, 0.5f}, {140.0f, 180.0f});
        slot->AddComponent<CardSlot>();
        slot->SetActive(false);
        hand->pfSlot = slot;
        hand->gridSlot = grid;
        panel.hand = hand;
    }

    engine::Object* trash = At(bottom, "Trash", {1.0f, 0.5f}, {150.0f, 150.0f}, {-95.0f, 0.0f});
    engine::Templates::Get().Instantiate(CardTemplates::TRASH_CAN, trash);
    panel.objTrash = trash;
    panel.trfTrashCan = trash;

    engine::Object* line = engine::Object::Create("DragDivLine", &root);
    auto* lineRect = line->AddComponent<engine::RectTransform>();
    lineRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    lineRect->SetSizeDelta({0.0f, 4.0f});
    lineRect->SetAnchoredPosition({0.0f, kDragDivY});
    Picture(line, {1.0f, 1.0f, 1.0f, 0.08f});
    panel.dragDivLineHolder = line;
}

// Start and speed buttons share the place above the bottom bar's right end.
void BuildStarter(engine::Object& root, Pan_Stage& panel) {
    engine::Object* starterArea =
        At(&root, "Starter", {1.0f, 0.0f}, {220.0f, 160.0f}, {-140.0f, kBottomHeight + 100.0f});
    panel.trfStarter = starterArea;

    engine::Object* speed = Fill(starterArea, "BtnGameSpeed");
    auto* face = speed->AddComponent<UIStageSpeedButton>();
    face->btnImg = Picture(speed, engine::Color::White(), true);
    face->spNormal = SpeedFace("UI_btn_speed_normal", {0.3f, 0.55f, 0.35f, 1.0f}, ">");
    face->spBoost = SpeedFace("UI_btn_speed_boost", {0.95f, 0.6f, 0.15f, 1.0f}, ">>");
    face->txtSpeed = Label(At(speed, "txtSpeed", {0.5f, 0.0f}, {200.0f, 40.0f}, {0.0f, -20.0f}), 24);
    engine::Object* fx = Fill(speed, "spdFx");
    Picture(fx, {1.0f, 0.85f, 0.3f, 0.25f});
    fx->SetActive(false);
    face->spdFx = fx;
    panel.btnGameSpeed = speed->AddComponent<engine::Button>();
    speed->SetActive(false);

    if (UIWaveController* waves = panel.uiWaveCon.Get()) {
        if (UIWaveStarter* starter = waves->starter.Get()) {
            engine::Object* starterObject = starter->Owner();
            starterObject->SetParent(starterArea, false);
            auto* rect = starterObject->GetComponent<engine::RectTransform>();
            rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
            rect->SetAnchoredPosition(glm::vec2(0.0f));
            rect->SetSizeDelta({220.0f, 160.0f});
            if (auto* toggler = dynamic_cast<ActiveToggler*>(starter->spdBtnToggler.Get()))
                toggler->AddGroup(speed);
            if (engine::Object* start = starter->objStartBtn.Get()) {
                start->GetComponent<engine::RectTransform>()->SetSizeDelta({220.0f, 120.0f});
                panel.btnWaveStart = start->GetComponent<engine::Button>();
            }
        }
    }
}

void Layout(engine::Object& root, Pan_Stage& panel) {
    // The HUD layer first, so every widget of the panel draws over the world-following HUD.
    panel.hudHolder = Fill(&root, "HudHolder");
    BuildBottom(root, panel);
    BuildTop(root, panel);
    BuildStarter(root, panel);
}

}  // namespace

TemplateRegistry::List PanelTemplates::List() {
    return {UITemplates::Screen<Pan_Stage>(UIID::Pan_Stage, Layout)};
}

}  // namespace UI
