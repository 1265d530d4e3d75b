// The layouts of the reward display, the lucky box game and their slots.
#include "progression/reward/RewardTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/animator/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/render/particles/ParticleSystem.h"
#include "progression/Pop_LuckyBox.h"
#include "progression/UISlotReward.h"
#include "progression/reward/Pop_OpenReward.h"
#include "progression/reward/UIRewardMultiplier.h"
#include "ui/UITemplates.h"
#include "ui/ad/UIADButton.h"
#include "ui/behaviour/UICloseTimer.h"
#include "ui/text/RichTxt.h"
#include "ui/toggle/ActiveToggler.h"

namespace UI {

namespace {

// Builds the object trees of two screens and two slots in code and hands their builders to the
// template registry through List. Small helpers each add one piece, such as a filled image, a
// caption or a toggled badge, and return it so that a builder can store it in a field of the
// screen or slot component. Screen builders receive a popup that already exists and fill in its
// fields, while slot builders add their component to the root themselves. The reward slot is built
// by one function that serves both as a template of its own and as the inside of a lucky box.
const glm::vec2 kMiddle(0.5f);
constexpr const char* kSlotFolder = "Prefabs/UI/Slot/";

engine::Object* Node(engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                     glm::vec2 position = {}) {
    return UITemplates::Child(parent, name, anchor, size, position);
}

// Taps are off unless asked for, so plain decoration does not catch a tap meant for something
// else. The callers that pass true are the blinds and the images that carry a button.
engine::Image* Fill(engine::Object* object, engine::Color color, bool takesTaps = false) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(takesTaps);
    return image;
}

// Puts the drawing Text and the RichTxt label on one object and links them through textUI. Callers
// get the label as a UIText, which is the type the popups and slots store.
UIText* Caption(engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                glm::vec2 position, int fontSize) {
    engine::Object* object = Node(parent, name, anchor, size, position);
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Captions often lie over a button's image, so they must not take the tap themselves.
    text->SetRaycastTarget(false);
    auto* label = object->AddComponent<RichTxt>();
    label->textUI = text;
    return label;
}

// Cells laid out in rows of `columns`, centred.
void Grid(engine::Object* holder, glm::vec2 cell, int columns) {
    auto* grid = holder->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    // The gap counts towards the space a holder needs: n columns of width w take n * w + (n - 1) *
    // 20.
    grid->SetSpacing({20.0f, 20.0f});
    grid->SetConstraint(engine::GridConstraint::FixedColumnCount, columns);
    grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
}

// The toggler goes on the slot and not on the badge it switches, so it stays on an active object
// while the badge is off. The badge starts hidden until the toggler is applied.
ActiveToggler* Badge(engine::Object* slot, const std::string& name, glm::vec2 anchor, engine::Color color) {
    engine::Object* badge = Node(slot, name, anchor, {48.0f, 48.0f});
    Fill(badge, color);
    auto* toggler = slot->AddComponent<ActiveToggler>();
    toggler->AddGroup(badge);
    badge->SetActive(false);
    return toggler;
}

// Builds the whole reward slot on the given object and returns its component, so that a caller can
// nest it in a larger layout.
UISlotReward* MakeRewardSlot(engine::Object& root) {
    auto* slot = root.AddComponent<UISlotReward>();
    // The object may be a template root or a child made by Node, so a rect that is already there
    // is reused instead of adding a second one.
    root.GetOrAddComponent<engine::RectTransform>()->SetSizeDelta({170.0f, 200.0f});
    slot->frame = Fill(&root, engine::Color{0.25f, 0.22f, 0.32f, 1.0f});
    // Each pair holds the address of a slot field and the name of its child, so the assignment
    // through the pointer fills iconCard, iconAsset and iconItemBox in turn.
    for (auto [field, name] : {std::pair{&slot->iconCard, "IconCard"}, std::pair{&slot->iconAsset, "IconAsset"},
                               std::pair{&slot->iconItemBox, "IconItemBox"}}) {
        engine::Object* icon = Node(&root, name, {0.5f, 0.58f}, {130.0f, 130.0f});
        *field = Fill(icon, engine::Color::White());
        // The three icons share one place and size and would overlap if all were on, so each
        // starts hidden.
        icon->SetActive(false);
    }
    slot->txtCount = Caption(&root, "Count", {0.5f, 0.1f}, {170.0f, 44.0f}, {}, 32);
    slot->newToggler = Badge(&root, "New", {0.15f, 0.9f}, engine::Color{0.9f, 0.2f, 0.2f, 1.0f});
    slot->manaToggler = Badge(&root, "Mana", {0.85f, 0.9f}, engine::Color{0.2f, 0.45f, 0.95f, 1.0f});
    // This lies at the same anchor and size as the Mana badge but is a child of the root. It is
    // not in manaToggler's group, so switching that toggler leaves the text as it is.
    slot->txtMana = Caption(&root, "ManaCost", {0.85f, 0.9f}, {48.0f, 48.0f}, {}, 26);
    // The root now holds three ActiveToggler components, so they have to be told apart by the
    // slot's fields and not by a lookup of the type. This one gets no group here.
    auto* gray = root.AddComponent<ActiveToggler>();
    slot->grayToggler = gray;
    slot->layoutElem = root.AddComponent<engine::LayoutElement>();
    engine::Object* sound = Node(&root, "AppearSound", kMiddle, {1.0f, 1.0f});
    sound->SetActive(false);
    slot->objAppearSound = sound;
    slot->anim = root.AddComponent<engine::Animator>();
    return slot;
}

// Gives MakeRewardSlot the void signature that the registry's slot builders have, dropping the
// returned component.
void BuildSlot(engine::Object& root) {
    MakeRewardSlot(root);
}

engine::ParticleSystem* Glow(engine::Object* parent, const std::string& name) {
    engine::Object* fx = Node(parent, name, kMiddle, {200.0f, 200.0f});
    return fx->AddComponent<engine::ParticleSystem>();
}

// Nests a full reward slot in the box, between the glows and the lid. The lid is 260 by 260
// against the reward's 170 by 200, so it is larger on both sides.
void BuildLuckyBoxSlot(engine::Object& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({260.0f, 260.0f});
    auto* box = root.AddComponent<UISlotLuckyBox>();
    box->fxPurple = Glow(&root, "FxPurple");
    box->fxOutline = Glow(&root, "FxOutline");
    engine::Object* inside = Node(&root, "Reward", kMiddle, {170.0f, 200.0f});
    box->slotReward = MakeRewardSlot(*inside);
    engine::Object* lid = Node(&root, "Lid", kMiddle, {260.0f, 260.0f});
    Fill(lid, engine::Color{0.55f, 0.35f, 0.15f, 1.0f}, true);
    // The button is on the lid and not on the root, so it is active only while the lid is.
    box->btn = lid->AddComponent<engine::Button>();
    box->anim = root.AddComponent<engine::Animator>();
}

// Lays out the key count, the guide, the grid of boxes, the ad offer and the close button. The
// holder is left empty here, with only its grid set up.
void BuildLuckyBox(engine::Object& root, Pop_LuckyBox& popup) {
    Fill(Node(&root, "Blind", kMiddle, {1080.0f, 1920.0f}), engine::Color{0.0f, 0.0f, 0.0f, 0.75f}, true);
    engine::Object* frame = Node(&root, "Frame", kMiddle, {1000.0f, 1300.0f});
    Fill(frame, engine::Color{0.12f, 0.1f, 0.16f, 0.95f});
    popup.frame = frame;
    popup.leftCount = Caption(frame, "Keys", {0.5f, 0.93f}, {600.0f, 70.0f}, {}, 44);
    engine::Object* guide = Node(frame, "GuideOpen", {0.5f, 0.86f}, {800.0f, 60.0f});
    Caption(guide, "Text", kMiddle, {800.0f, 60.0f}, {}, 34);
    // The popup keeps the parent object and not the label, so the guide is shown or hidden as a
    // whole.
    popup.objGuideOpenText = guide;
    engine::Object* holder = Node(frame, "Boxes", {0.5f, 0.55f}, {900.0f, 600.0f});
    // Three boxes take 3 * 260 + 2 * 20 = 820 of the holder's 900 width, and two rows take 540 of
    // its 600 height, so six boxes fit.
    Grid(holder, {260.0f, 260.0f}, 3);
    popup.holder = holder;

    engine::Object* ad = Node(frame, "AdTimer", {0.5f, 0.2f}, {520.0f, 150.0f});
    engine::Object* body = Node(ad, "Body", kMiddle, {520.0f, 150.0f});
    // The toggler and the timer sit on the outer object and switch only the body. The timer's own
    // object therefore stays active while its button, texts and fill are hidden.
    auto* toggle = ad->AddComponent<ActiveToggler>();
    toggle->AddGroup(body);
    Fill(body, engine::Color{0.9f, 0.6f, 0.15f, 1.0f}, true);
    auto* timer = ad->AddComponent<UIAdTimer>();
    timer->toggle = toggle;
    timer->btn = body->AddComponent<engine::Button>();
    timer->txtGuide = Caption(body, "Guide", {0.5f, 0.65f}, {500.0f, 60.0f}, {}, 38);
    timer->txtLeftTime = Caption(body, "LeftTime", {0.5f, 0.22f}, {500.0f, 44.0f}, {}, 30);
    timer->imgLeftTime = Fill(Node(body, "LeftFill", {0.5f, 0.0f}, {520.0f, 12.0f}), engine::Color::White());
    body->SetActive(false);
    popup.adTimer = timer;

    engine::Object* close = Node(&root, "CloseButton", {0.5f, 0.08f}, {400.0f, 110.0f});
    // The image must be added before btnImage is read below, because GetComponent looks up this
    // same image.
    Fill(close, engine::Color{0.3f, 0.3f, 0.3f, 0.9f}, true);
    popup.btnClose = close->AddComponent<engine::Button>();
    auto* closeTimer = close->AddComponent<UICloseTimer>();
    closeTimer->isSelfAppear = false;  // it follows the keys
    closeTimer->txtDesc = Caption(close, "Text", kMiddle, {380.0f, 90.0f}, {}, 34);
    closeTimer->btnImage = close->GetComponent<engine::Image>();
    popup.closeTimer = closeTimer;
}

// Lays out the title, the reward grid, the ray behind the intro, the ad double and the close
// button, and wires each to the popup.
void BuildOpenReward(engine::Object& root, Pop_OpenReward& popup) {
    Fill(Node(&root, "Blind", kMiddle, {1080.0f, 1920.0f}), engine::Color{0.0f, 0.0f, 0.0f, 0.75f}, true);
    popup.txtTitle = Caption(&root, "Title", {0.5f, 0.78f}, {900.0f, 110.0f}, {}, 64);
    engine::Object* grid = Node(&root, "Grid", {0.5f, 0.52f}, {960.0f, 560.0f});
    // Five slots take 5 * 170 + 4 * 20 = 930 of the 960 width. Two rows take 420 of the 560
    // height, and a third would need 640.
    Grid(grid, {170.0f, 200.0f}, 5);
    popup.grid = grid;

    // The popup talks to this component, which in turn holds the engine's Animator. Both are on
    // the root.
    auto* animator = root.AddComponent<UIPopOpenRewardAnimator>();
    animator->anim = root.AddComponent<engine::Animator>();
    engine::Object* ray = Node(&root, "RayBg", {0.5f, 0.6f}, {900.0f, 900.0f});
    Fill(ray, engine::Color{1.0f, 0.9f, 0.5f, 0.12f});
    ray->SetActive(false);
    animator->fxRayBg = ray;
    popup.animCon = animator;

    engine::Object* twice = Node(&root, "Reward2X", {0.5f, 0.27f}, {520.0f, 150.0f});
    engine::Object* body = Node(twice, "Body", kMiddle, {520.0f, 150.0f});
    auto* multiplier = twice->AddComponent<UIRewardMultiplier>();
    // As with the lucky box's ad timer, the toggler on the outer object switches the body, so
    // ending the offer hides the button without disabling the multiplier.
    auto* toggle = twice->AddComponent<ActiveToggler>();
    toggle->AddGroup(body);
    multiplier->toggle = toggle;
    Fill(body, engine::Color{0.9f, 0.6f, 0.15f, 1.0f}, true);
    multiplier->btn = body->AddComponent<engine::Button>();
    multiplier->txtMultipleType = Caption(body, "Type", {0.5f, 0.65f}, {500.0f, 60.0f}, {}, 40);
    multiplier->txtLeftTime = Caption(body, "LeftTime", {0.5f, 0.22f}, {500.0f, 44.0f}, {}, 30);
    engine::Object* fill = Node(body, "LeftFill", {0.5f, 0.0f}, {520.0f, 12.0f});
    multiplier->imgLeftTime = Fill(fill, engine::Color{1.0f, 1.0f, 1.0f, 0.8f});
    // Open reads the kind for both the label's number and the name the ad is logged under.
    multiplier->kind = REWARD_MULITPLE_TYPE::x2;
    // Here the outer object itself starts inactive, unlike the lucky box's ad timer.
    // UIRewardMultiplier::Open activates it, by which time btn is set for OnEnable to hook.
    twice->SetActive(false);
    popup.reward2x = multiplier;

    engine::Object* close = Node(&root, "CloseButton", {0.5f, 0.12f}, {400.0f, 110.0f});
    // The lambda runs at once. It adds the image before the button, and the btnImage lookup below
    // needs that image too.
    popup.btnOk = [&] {
        Fill(close, engine::Color{0.3f, 0.3f, 0.3f, 0.9f}, true);
        return close->AddComponent<engine::Button>();
    }();
    auto* timer = close->AddComponent<UICloseTimer>();
    timer->isSelfAppear = false;  // the intro decides when it shows
    timer->txtDesc = Caption(close, "Text", kMiddle, {380.0f, 90.0f}, {}, 34);
    timer->btnImage = close->GetComponent<engine::Image>();
    popup.closeTimer = timer;
}

}  // namespace

// Screens are registered under their UIID and slots under a path made of the slot folder and the
// slot's template name. A changed folder or kTemplate changes the key the slot is found by.
TemplateRegistry::List RewardTemplates::List() {
    return {UITemplates::Screen<Pop_OpenReward>(UIID::Pop_OpenReward, &BuildOpenReward),
            {std::string(kSlotFolder) + UISlotReward::kTemplate, &BuildSlot},
            UITemplates::Screen<Pop_LuckyBox>(UIID::Pop_LuckyBox, &BuildLuckyBox),
            {std::string(kSlotFolder) + UISlotLuckyBox::kTemplate, &BuildLuckyBoxSlot}};
}

}  // namespace UI
