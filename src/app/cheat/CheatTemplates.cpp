// Layouts of the developer screens: the cheat slot, the battle and lobby cheat popups (grids of
// fixed slots, the battle one with its generated skill list) and the configuration panel.
#include "app/cheat/CheatTemplates.h"

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/cheat/Pan_Config.h"
#include "app/cheat/Pop_Cheat.h"
#include "app/cheat/UISlotCheat.h"
#include "app/cheat/UIToggle.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/UICanvas.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UITemplates.h"
#include "ui/button/ButtonBack.h"
#include "ui/text/RichTxt.h"

namespace UI {

namespace {

// Used both as the anchor of centred children and, by UITemplates::Child, as the reference for
// their offsets, so the positions below count from the middle of the parent, with y growing
// upwards: the titles sit at 790 and the start button at -500.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Shared by the grid cells, the fixed slots and the slot template, so a slot built from the
// template matches those laid out here. Three columns need 3 * 300 + 2 * 12 = 924 units, which
// fits the 960 wide holders; a wider slot has to keep within that.
constexpr glm::vec2 kSlotSize{300.0f, 90.0f};

// One fixed slot of a popup: its kind, the amount it uses (100 when the kind takes none) and label.
struct FixedSlot {
    // Also gives the slot object its name in FixedSlots, so a kind listed twice in one table would
    // give two siblings the same name.
    CheatKind kind;
    int32_t value;
    // Shown as it stands and not built from value, so an amount quoted in the label has to be
    // changed together with value.
    const char* label;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The order here is the order in which the slots are added to the grid. Twelve
// entries fill four rows, 4 * 90 + 3 * 12 = 396 of the holder's 420 units; a fifth row would need
// 498 and outgrow it.
const std::vector<FixedSlot>& BattleSlots() {
    static const std::vector<FixedSlot> slots = {
        {CheatKind::GetMana, 100, "Mana +100"},
        {CheatKind::KillAllMonster, 100, "Kill monsters"},
        {CheatKind::GameSpeedUp, 100, "Speed up"},
        {CheatKind::GameClear, 100, "Win stage"},
        {CheatKind::TrapMergeLvUp, 100, "Merge all traps"},
        {CheatKind::GetAllUserSkill, 100, "All skills +1"},
        {CheatKind::UserSkillReset, 100, "Reset skills"},
        {CheatKind::LuckyBoxOpen, 100, "Lucky box"},
        {CheatKind::SkillBonus, 100, "Skill bonus"},
        {CheatKind::AddGold, 10000, "Gold +10000"},
        {CheatKind::AddDiamond, 1000, "Diamond +1000"},
        {CheatKind::AddKey, 100, "Key +100"},
    };
    return slots;
}

// Built once and kept, like the battle table. The 37 entries take 13 rows, with the last slot
// alone in its row: 13 * 90 + 12 * 12 = 1314 of the holder's 1500 units. A 14th row still fits
// with 1416, a 15th would need 1518.
const std::vector<FixedSlot>& LobbySlots() {
    static const std::vector<FixedSlot> slots = {
        {CheatKind::AddGold, 10000, "Gold +10000"},
        {CheatKind::AddDiamond, 1000, "Diamond +1000"},
        {CheatKind::AddFlask, 100, "Flask +100"},
        {CheatKind::AddStar, 100, "Star +100"},
        {CheatKind::AddKey, 100, "Key +100"},
        {CheatKind::AddPvpBoxKey, 10, "PVP box key +10"},
        {CheatKind::AddAllCard, 10, "All cards +10"},
        {CheatKind::AddAllCardLv, 1, "All card Lv +1"},
        {CheatKind::AddUserLv, 1, "User Lv +1"},
        {CheatKind::ResetUserLv, 100, "Reset user Lv"},
        {CheatKind::ResetGold, 100, "Reset gold"},
        {CheatKind::ResetDiamond, 100, "Reset diamond"},
        {CheatKind::ResetStar, 100, "Reset star"},
        {CheatKind::RefillTicket, 100, "Reset tickets"},
        {CheatKind::EnergyZero, 100, "Energy 0"},
        {CheatKind::EnergyUse, 5, "Use 5 energy"},
        {CheatKind::ClearAllStage, 100, "Clear all stages"},
        {CheatKind::ClearAllStageInChapter, 100, "Clear chapter 1*"},
        {CheatKind::ClearAllStageInChapterAllStar, 100, "Clear chapter 3*"},
        {CheatKind::ResetStage, 100, "Reset stages"},
        {CheatKind::GetUnlockCard, 100, "Get all cards"},
        {CheatKind::UnlockAll, 100, "Unlock all"},
        {CheatKind::SkipAllTutorial, 100, "Skip tutorials"},
        {CheatKind::DailyPackageReset, 100, "Reset daily pack"},
        {CheatKind::SupportBoxOpen, 100, "Support box"},
        {CheatKind::PromotionPack01, 100, "Promotion 1"},
        {CheatKind::PromotionPack02, 100, "Promotion 2"},
        {CheatKind::TrapPassPointUp, 100, "Pass point +100"},
        {CheatKind::TrapPassRcvAllReward, 100, "Pass: take all"},
        {CheatKind::AllResearchLvUp, 1, "Research Lv +1"},
        {CheatKind::AllResearchLvMax, 100, "Research Lv max"},
        {CheatKind::NickName, 100, "Nickname"},
        {CheatKind::PvpScoreUp, 100, "PVP score +100"},
        {CheatKind::PvpScoreDown, 100, "PVP score -100"},
        {CheatKind::PlayPvpInvasion, 100, "PVP invade"},
        {CheatKind::PlayPvpDefense, 100, "PVP defend"},
        {CheatKind::ResetAll, 100, "Reset all data"},
    };
    return slots;
}

// Builds a centred white text and wraps it in a RichTxt, which is returned as the UIText the
// popups and slots keep. The wrapper has to be given the engine text through textUI, as both are
// separate components of the same object.
UIText* Label(engine::Object* parent, const std::string& name, glm::vec2 size, glm::vec2 position, int fontSize) {
    engine::Object* object = UITemplates::Child(parent, name, kCentre, size, position);
    auto* label = object->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(engine::Color::White());
    // A caption lies on top of its button's image; if it took raycasts, it could catch the press
    // meant for the button beneath.
    label->SetRaycastTarget(false);
    auto* widget = object->AddComponent<RichTxt>();
    widget->textUI = label;
    return widget;
}

// Turns an existing object into a button with a background image and a caption child. The object
// must already have its RectTransform with the final size, because the caption's size is read from
// it once, here. labelOut is for callers that rewrite the caption later; the others leave it null.
engine::Button* ButtonBox(engine::Object* object, engine::Color color, const std::string& caption, int fontSize,
                          UIText** labelOut = nullptr) {
    object->AddComponent<engine::Image>()->SetColor(color);
    auto* button = object->AddComponent<engine::Button>();
    const glm::vec2 size = object->GetComponent<engine::RectTransform>()->SizeDelta();
    // The caption is 10 units smaller than the button both ways, so a 300 x 90 slot gets a 290 x
    // 80 text.
    UIText* label = Label(object, "Text", size - glm::vec2(10.0f), {}, fontSize);
    label->SetText(caption);
    if (labelOut != nullptr) *labelOut = label;
    return button;
}

// The slot on an object that has its rectangle.
UISlotCheat* SlotOn(engine::Object& object) {
    auto* slot = object.AddComponent<UISlotCheat>();
    UIText* label = nullptr;
    // The caption starts empty: FixedSlots writes it for the fixed slots, and for a slot made from
    // the template it is left to whoever creates it. The label pointer is filled by this call, so
    // txt can be linked only after it.
    slot->button = ButtonBox(&object, engine::Color{0.3f, 0.22f, 0.45f, 1.0f}, "", 26, &label);
    slot->txt = label;
    return slot;
}

// Children need no positions of their own, since the layout group places them in rows of three in
// the order they are added. The size given to the holder does not limit the number of rows.
engine::Object* Grid(engine::Object* parent, const std::string& name, glm::vec2 size, glm::vec2 position) {
    engine::Object* holder = UITemplates::Child(parent, name, kCentre, size, position);
    auto* grid = holder->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(kSlotSize);
    grid->SetSpacing({12.0f, 12.0f});
    grid->SetConstraint(engine::GridConstraint::FixedColumnCount, 3);
    return holder;
}

// Fills a holder made by Grid with one slot per table entry. Kind and amount are stored on the
// slot itself, so the table is not needed once the popup stands.
void FixedSlots(engine::Object* holder, const std::vector<FixedSlot>& slots) {
    for (const FixedSlot& fixed : slots) {
        engine::Object* object =
            UITemplates::Child(holder, std::string("Slot") + std::string(engine::ToString(fixed.kind)), kCentre, kSlotSize);
        UISlotCheat* slot = SlotOn(*object);
        slot->kind = fixed.kind;
        slot->cheatValue = fixed.value;
        slot->txt->SetText(fixed.label);
    }
}

// Common frame of both cheat popups: a dimming image on the root, an opaque panel in the middle
// and the close button. Returns the panel, not the root, so that the callers' content is parented
// to the box.
engine::Object* Panel(engine::Object& root, glm::vec2 size) {
    root.AddComponent<engine::Image>()->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
    engine::Object* panel = UITemplates::Child(&root, "Panel", kCentre, size);
    panel->AddComponent<engine::Image>()->SetColor(engine::Color{0.1f, 0.1f, 0.14f, 1.0f});
    // Anchored to the panel's top right corner, hence the negative offsets, which bring the button
    // inside the panel.
    engine::Object* close = UITemplates::Child(panel, "BtnClose", {1.0f, 1.0f}, {90.0f, 90.0f}, {-55.0f, -55.0f});
    ButtonBox(close, engine::Color{0.6f, 0.2f, 0.2f, 1.0f}, "X", 40);
    close->AddComponent<ButtonBack>();
    return panel;
}

// The fixed grid spans y 290 to 710 and the skill heading 220 to 280, with the skill holder below
// from 200 down to -800. Moving or enlarging one of them means checking the others.
void CheatLayout(engine::Object& root, Pop_Cheat& popup) {
    engine::Object* panel = Panel(root, {1000.0f, 1700.0f});
    Label(panel, "Title", {800.0f, 80.0f}, {0.0f, 790.0f}, 44)->SetText("CHEAT");
    FixedSlots(Grid(panel, "Fixed", {960.0f, 420.0f}, {0.0f, 500.0f}), BattleSlots());
    Label(panel, "SkillTitle", {800.0f, 60.0f}, {0.0f, 250.0f}, 36)->SetText("Get skill");
    // Left empty here and handed to the popup for the generated skill slots. Nine rows, 27 skills,
    // take 906 of its 1000 units; a tenth would need 1008.
    popup.skillHolder = Grid(panel, "SkillHolder", {960.0f, 1000.0f}, {0.0f, -300.0f});
}

// The popup parameter is there for the signature that UITemplates::Screen is given; this layout
// links nothing to the popup, as its slots all come from the table.
void CheatLobbyLayout(engine::Object& root, Pop_CheatLobby& /*popup*/) {
    engine::Object* panel = Panel(root, {1000.0f, 1700.0f});
    Label(panel, "Title", {800.0f, 80.0f}, {0.0f, 790.0f}, 44)->SetText("CHEAT");
    FixedSlots(Grid(panel, "Fixed", {960.0f, 1500.0f}, {0.0f, -40.0f}), LobbySlots());
}

// One switch line of the configuration panel: the caption on the left and the box on the right.
// The box alone is the button, so a press on the caption does not switch it. labelOut hands out
// the caption when its text is set at run time.
UIToggle* ToggleRow(engine::Object* parent, const std::string& name, const std::string& caption, float y,
                    UIText** labelOut = nullptr) {
    engine::Object* row = UITemplates::Child(parent, name, kCentre, {800.0f, 100.0f}, {0.0f, y});
    UIText* label = Label(row, "Caption", {600.0f, 90.0f}, {-100.0f, 0.0f}, 36);
    label->SetText(caption);
    engine::Object* box = UITemplates::Child(row, "Box", kCentre, {90.0f, 90.0f}, {340.0f, 0.0f});
    auto* toggle = box->AddComponent<UIToggle>();
    toggle->button = ButtonBox(box, engine::Color{0.25f, 0.25f, 0.3f, 1.0f}, "", 30);
    engine::Object* mark = UITemplates::Child(box, "Checkmark", kCentre, {60.0f, 60.0f});
    auto* markImage = mark->AddComponent<engine::Image>();
    markImage->SetColor(engine::Color{0.3f, 0.85f, 0.4f, 1.0f});
    markImage->SetRaycastTarget(false);
    // The mark starts hidden, matching a switch that is off; Pan_Config::OnOpen then sets the
    // switches from the flags.
    mark->SetActive(false);
    toggle->checkmark = mark;
    if (labelOut != nullptr) *labelOut = label;
    return toggle;
}

// Creates the widgets and links them to the panel's fields, which Pan_Config reads in OnAwake,
// OnOpen and OnBtnStart. The toggle rows are 100 high and 120 apart, from 380 down to -100, which
// leaves 20 units between them.
void ConfigLayout(engine::Object& root, Pan_Config& panel) {
    root.AddComponent<engine::Image>()->SetColor(engine::Color{0.05f, 0.05f, 0.08f, 1.0f});
    Label(&root, "Title", {900.0f, 120.0f}, {0.0f, 750.0f}, 60)->SetText("CONFIG");

    engine::Object* lang = UITemplates::Child(&root, "Language", kCentre, {800.0f, 110.0f}, {0.0f, 550.0f});
    panel.txtLangName = Label(lang, "LangName", {500.0f, 100.0f}, {-150.0f, 0.0f}, 40);
    engine::Object* change = UITemplates::Child(lang, "BtnChangeLang", kCentre, {260.0f, 100.0f}, {270.0f, 0.0f});
    panel.btnChangeLang = ButtonBox(change, engine::Color{0.22f, 0.45f, 0.75f, 1.0f}, "Language", 32);

    panel.toggleDataReset = ToggleRow(&root, "DataReset", "Reset user data", 380.0f);
    panel.toggleSkipTutorial = ToggleRow(&root, "SkipTutorial", "Skip tutorials", 260.0f);
    panel.toggleUnlockContents = ToggleRow(&root, "UnlockContents", "Unlock contents", 140.0f);
    panel.toggleProvidePresents = ToggleRow(&root, "ProvidePresents", "Provide presents", 20.0f);
    UIText* jumpCaption = nullptr;
    // The caption is empty because it carries a stage number: Pan_Config::OnOpen writes it through
    // txtStageNClear.
    panel.toggleJumpStage = ToggleRow(&root, "JumpStage", "", -100.0f, &jumpCaption);
    panel.txtStageNClear = jumpCaption;

    engine::Object* start = UITemplates::Child(&root, "BtnStart", kCentre, {500.0f, 140.0f}, {0.0f, -500.0f});
    panel.btnStart = ButtonBox(start, engine::Color{0.25f, 0.6f, 0.3f, 1.0f}, "START", 52);
}

void SlotLayout(engine::Object& root) {
    // The rectangle and its size must come before SlotOn, since ButtonBox reads the size from this
    // component without checking that it exists. Slots made by FixedSlots get theirs from
    // UITemplates::Child.
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(kSlotSize);
    SlotOn(root);
}

}  // namespace

// Ties the layouts above to the names they are requested by. The slot is registered under its path
// and gets just a root object, while the three screens go by UIID and their layouts also receive
// the screen component to link.
TemplateRegistry::List CheatTemplates::List() {
    return {{std::string(kSlotFolder) + UISlotCheat::kTemplate, SlotLayout},
            UITemplates::Screen<Pop_Cheat>(UIID::Pop_Cheat, CheatLayout),
            UITemplates::Screen<Pop_CheatLobby>(UIID::Pop_CheatLobby, CheatLobbyLayout),
            UITemplates::Screen<Pan_Config>(UIID::Pan_Config, ConfigLayout)};
}

}  // namespace UI
