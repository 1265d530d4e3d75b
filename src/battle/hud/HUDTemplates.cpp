// The unit HUD's templates, built in code: a rectangle root with its follower and element, and the
// widgets below it. Sizes are in units of the battle canvas.
#include "battle/hud/HUDTemplates.h"

#include <string>

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/HPBar.h"
#include "battle/hud/HPBarTrap.h"
#include "battle/hud/HUDFactory.h"
#include "battle/hud/HUDLog.h"
#include "battle/hud/HUDMergeArrow.h"
#include "battle/hud/HUDMergeLv.h"
#include "battle/hud/HUDTrapSelector.h"
#include "battle/hud/HUDTrapSell.h"
#include "battle/hud/SPBarTrap.h"
#include "battle/hud/UIDamage.h"
#include "battle/hud/UIPopKey.h"
#include "battle/hud/UIPopMana.h"
#include "battle/hud/UIPopMergeLv.h"
#include "battle/hud/UIPopTakeEffectSkill.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/toggle/ActiveToggler.h"

namespace {

// Builds the HUD elements as object trees and lists their builders under template names. A builder
// sizes the root it is given, adds the script component, creates the child objects and stores
// those the script needs in its fields, so a script reaches its widgets without a search by name.
// Register hands the list to the template store, while BindPools separately ties the pools to
// their element kinds.
engine::Object* Box(engine::Object* parent, const std::string& name, glm::vec2 size,
                    glm::vec2 position = {}) {
    engine::Object* object = engine::Object::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// Unlike Box this creates no object: the root comes from the caller, and only its centred anchors
// and its size are set here.
void Root(engine::Object& root, glm::vec2 size) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(size);
}

// Raycasts are off so that a picture does not take touches meant for what lies under it. The sell
// button needs them and therefore adds its image directly.
engine::Image* Picture(engine::Object* object, engine::Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// The bar's length is shown by the fill amount, not by resizing: at 0.5 a fill 86 units wide shows
// 43 of them. It starts full.
engine::Image* FillPicture(engine::Object* object, engine::Color color) {
    engine::Image* image = Picture(object, color);
    image->SetType(engine::ImageType::Filled);
    image->SetFillMethod(engine::FillMethod::Horizontal);
    image->SetFillAmount(1.0f);
    return image;
}

engine::Text* Label(engine::Object* object, int fontSize, engine::Color color) {
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    return text;
}

// Puts the folder before the element: "HPBar" becomes "Prefabs/UI/HUD/HPBar".
std::string Name(const char* element) {
    return std::string(HUDTemplates::kFolder) + element;
}

// Serves every bar type that has the fields canvasGroup, empty, back and front. The two fills are
// 86 by 8 inside a 90 by 12 background, which leaves a rim of 2 units on each side.
template <class Bar>
void BuildHpBar(engine::Object& root) {
    Root(root, {90.0f, 12.0f});
    root.AddComponent<UIFollowTarget>();
    auto* cg = root.AddComponent<engine::CanvasGroup>();
    cg->SetBlocksRaycasts(false);
    auto* bar = root.AddComponent<Bar>();
    bar->canvasGroup = cg;
    bar->empty = Picture(Box(&root, "empty", {90.0f, 12.0f}), {0.1f, 0.1f, 0.1f, 0.8f});
    bar->back = FillPicture(Box(&root, "back", {86.0f, 8.0f}), {0.95f, 0.85f, 0.3f, 1.0f});
    bar->front = FillPicture(Box(&root, "front", {86.0f, 8.0f}), {0.85f, 0.15f, 0.15f, 1.0f});
}

// Builds both a continuous fill and an empty row for segments, and hands both to the component.
void BuildSpBar(engine::Object& root) {
    Root(root, {90.0f, 10.0f});
    root.AddComponent<UIFollowTarget>();
    auto* bar = root.AddComponent<UI::SPBarTrap>();
    bar->bar = FillPicture(Box(&root, "bar", {86.0f, 6.0f}), {0.3f, 0.7f, 1.0f, 1.0f});
    engine::Object* holder = Box(&root, "holder", {86.0f, 10.0f});
    auto* row = holder->AddComponent<engine::HorizontalLayoutGroup>();
    // With slots kept at their 10 units and gaps of 2, seven fit the row of 86: 7 * 10 + 6 * 2 =
    // 82.
    row->SetSpacing(2.0f);
    bar->holder = holder;
    // The segment template stays inactive beside the row; the bar copies it once per use.
    engine::Object* slot = Box(&root, "slot", {10.0f, 10.0f});
    Picture(slot, {1.0f, 1.0f, 1.0f, 0.35f});
    slot->SetActive(false);
    bar->pfSlot = slot;
}

// Only the holder is switched off. The root stays active, so the follower and the log component
// are not disabled along with the text.
void BuildLog(engine::Object& root) {
    Root(root, {240.0f, 40.0f});
    root.AddComponent<UIFollowTarget>();
    auto* log = root.AddComponent<UI::HUDLog>();
    engine::Object* holder = Box(&root, "holder", {240.0f, 40.0f});
    log->holder = holder;
    log->txtLog = Label(Box(holder, "txtLog", {240.0f, 40.0f}), 18, engine::Color::White());
    holder->SetActive(false);
}

// Two alternative contents share the same area under one holder: the before and after icons, and
// the max-level icon with its text.
void BuildMergeLv(engine::Object& root) {
    Root(root, {120.0f, 50.0f});
    root.AddComponent<UIFollowTarget>();
    auto* badge = root.AddComponent<UI::HUDMergeLv>();
    engine::Object* holder = Box(&root, "holder", {120.0f, 50.0f});
    badge->holder = holder;
    engine::Object* icons = Box(holder, "icons", {120.0f, 50.0f});
    // Offsets of 38 leave gaps of 6 beside the arrow: this icon spans -58 to -18, the arrow -12 to
    // 12 and the other icon 18 to 58, all within the 120 units of the box.
    badge->iconBefore =
        Picture(Box(icons, "iconBefore", {40.0f, 40.0f}, {-38.0f, 0.0f}), engine::Color::White());
    Picture(Box(icons, "arrow", {24.0f, 24.0f}), engine::Color::White());
    badge->iconAfter =
        Picture(Box(icons, "iconAfter", {40.0f, 40.0f}, {38.0f, 0.0f}), engine::Color::White());
    engine::Object* max = Box(holder, "max", {120.0f, 50.0f});
    badge->iconMaxLv = Picture(Box(max, "iconMaxLv", {40.0f, 40.0f}, {-38.0f, 0.0f}), engine::Color::White());
    badge->txtMaxLv = Label(Box(max, "txtMaxLv", {80.0f, 40.0f}, {20.0f, 0.0f}), 24, engine::Color::White());
    // Matches the toggle's off state, so the two contents do not lie over each other before the
    // first toggle.
    max->SetActive(false);
    // Off shows the two icons, on the max-level text.
    auto* toggle = holder->AddComponent<UI::ActiveToggler>();
    toggle->AddGroup(icons);
    toggle->AddGroup(max);
    toggle->SetExclusive(max);
    badge->toggleMaxLv = toggle;
}

void BuildSelector(engine::Object& root) {
    Root(root, {110.0f, 110.0f});
    root.AddComponent<UIFollowTarget>();
    auto* selector = root.AddComponent<HUDTrapSelector>();
    engine::Object* holder = Box(&root, "holder", {110.0f, 110.0f});
    Picture(holder, {1.0f, 1.0f, 1.0f, 0.5f});
    // The frame starts hidden; HUDTrapSelector::SetShown switches this same object.
    holder->SetActive(false);
    selector->holder = holder;
}

void BuildSell(engine::Object& root) {
    Root(root, {70.0f, 70.0f});
    root.AddComponent<UIFollowTarget>();
    auto* sell = root.AddComponent<HUDTrapSell>();
    engine::Object* holder = Box(&root, "holder", {70.0f, 70.0f});
    // Added without Picture, which would turn raycasts off: the button needs an image that can be
    // touched.
    holder->AddComponent<engine::Image>()->SetColor({0.85f, 0.25f, 0.2f, 1.0f});
    // Button and image sit on the holder itself, so hiding the holder also takes the button out of
    // reach. The click is bound later, in HUDTrapSell::OnCreate.
    sell->btnTrash = holder->AddComponent<engine::Button>();
    holder->SetActive(false);
    sell->holder = holder;
}

// The component gets no reference to the picture, which stays active and so is seen whenever the
// root is.
void BuildMergeArrow(engine::Object& root) {
    Root(root, {40.0f, 40.0f});
    root.AddComponent<UIFollowTarget>();
    root.AddComponent<UI::HUDMergeArrow>();
    Picture(Box(&root, "arrow", {40.0f, 40.0f}), engine::Color::White());
}

void BuildDamage(engine::Object& root) {
    Root(root, {160.0f, 40.0f});
    root.AddComponent<UIFollowTarget>();
    auto* damage = root.AddComponent<UI::UIDamage>();
    engine::Object* holder = Box(&root, "holder", {160.0f, 40.0f});
    damage->holder = holder;
    damage->txtDmg = Label(Box(holder, "txtDmg", {160.0f, 40.0f}), 28, engine::Color::White());
}

// A text pop: canvas group on the root, the text (field of the kind) on the holder that rises.
template <class Pop, engine::Ref<engine::Text> Pop::*field>
void BuildTextPop(engine::Object& root) {
    // The pops get no UIFollowTarget, unlike the bars and badges above.
    Root(root, {200.0f, 50.0f});
    auto* pop = root.AddComponent<Pop>();
    pop->cg = root.AddComponent<engine::CanvasGroup>();
    engine::Object* holder = Box(&root, "holder", {200.0f, 50.0f});
    pop->holder = holder;
    // The member pointer selects the text field at compile time, txtAmount for UIPopMana and
    // txtContent for the other two kinds, so one builder serves all three.
    pop->*field = Label(Box(holder, "txt", {200.0f, 50.0f}), 30, engine::Color::White());
}

void BuildMergeLvPop(engine::Object& root) {
    Root(root, {120.0f, 50.0f});
    auto* pop = root.AddComponent<UI::UIPopMergeLv>();
    pop->cg = root.AddComponent<engine::CanvasGroup>();
    engine::Object* holder = Box(&root, "holder", {120.0f, 50.0f});
    pop->holder = holder;
    // The icon spans -50 to -10 and the text box begins at -10, so they meet without overlapping.
    pop->icon = Picture(Box(holder, "icon", {40.0f, 40.0f}, {-30.0f, 0.0f}), engine::Color::White());
    pop->txtLv = Label(Box(holder, "txtLv", {80.0f, 40.0f}, {30.0f, 0.0f}), 24, engine::Color::White());
}

}  // namespace

// The names must match what callers ask for, such as "HUDTrapSell" in
// HUDTrapSellController::Activate. A new element needs its builder and an entry here.
TemplateRegistry::List HUDTemplates::List() {
    return {
        {Name("HPBar"), &BuildHpBar<UI::HPBar>},
        {Name("HPBarTrap"), &BuildHpBar<UI::HPBarTrap>},
        {Name("SPBarTrap"), &BuildSpBar},
        {Name("HUDLog"), &BuildLog},
        {Name("HUDMergeLv"), &BuildMergeLv},
        {Name("HUDTrapSelector"), &BuildSelector},
        {Name("HUDTrapSell"), &BuildSell},
        {Name("HUDMergeArrow"), &BuildMergeArrow},
        {Name("UIDamage"), &BuildDamage},
        {Name("UIPopMana"), &BuildTextPop<UI::UIPopMana, &UI::UIPopMana::txtAmount>},
        {Name("UIPopTakeEffectSkill"),
         &BuildTextPop<UI::UIPopTakeEffectSkill, &UI::UIPopTakeEffectSkill::txtContent>},
        {Name("UIPopKey"), &BuildTextPop<UI::UIPopKey, &UI::UIPopKey::txtContent>},
        {Name("UIPopMergeLv"), &BuildMergeLvPop},
    };
}

void HUDTemplates::Register(engine::Templates& store) {
    TemplateRegistry::Register(store, "hud", List());
}

bool HUDTemplates::BindPools() {
    // Both bindings run before the results are combined, so a failure of the first does not skip
    // the second.
    const bool hud = PoolBindings::Bind<UI::HUD>(PoolFactory::HUD, &HUDFactory::Create);
    const bool pop = PoolBindings::Bind<UI::UIPop>(PoolFactory::UIPOP);
    return hud && pop;
}
