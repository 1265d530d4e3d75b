// CardTemplates: the card widgets built in code. Sizes are in units of the battle canvas.
#include "battle/hud/card/CardTemplates.h"

#include <string>

#include "app/CardFactory.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/card/CardTrap.h"
#include "battle/hud/card/CardView.h"
#include "battle/hud/card/UIHandPanController.h"
#include "battle/hud/card/UITrashCan.h"
#include "battle/world/BattleLayers.h"
#include "engine/core/Object.h"
#include "engine/render/animator/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/text/RichTxt.h"
#include "ui/toggle/GrayToggler.h"

namespace {

// Builds the trap card, the trash can and the hand panel as object trees in code, and hands their
// builders to the template registry by path. Each builder receives an empty root, gives it a
// rectangle, adds child boxes and links the created parts into the fields of the controlling
// components. Those links are what the components work through at run time, so a part added here
// has to be linked here too. Only pictures that ask for it take the pointer.
constexpr glm::vec2 kCardSize{120.0f, 160.0f};

// Creates a child with both anchors at its parent's centre, so position is the offset from that
// centre and size stays fixed when the parent is resized.
engine::Object* Box(engine::Object* parent, const std::string& name, glm::vec2 size,
                    glm::vec2 position = {}) {
    engine::Object* object = engine::Object::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// Gives the root the same centred anchors as Box but sets no position, leaving that to whoever
// places the instance.
void Root(engine::Object& root, glm::vec2 size) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(size);
}

// Pictures only take the pointer where asked: the ghost and the panels must not hide the map.
engine::Image* Picture(engine::Object* object, engine::Color color, bool takesPointer = false) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(takesPointer);
    return image;
}

// Labels never take the pointer, so a tap on a button's text reaches the picture underneath.
engine::Text* RawLabel(engine::Object* object, int fontSize) {
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color::White());
    text->SetRaycastTarget(false);
    return text;
}

UI::UIText* Label(engine::Object* object, int fontSize) {
    engine::Text* text = RawLabel(object, fontSize);
    auto* label = object->AddComponent<UI::RichTxt>();
    // Linked here: the can writes its fee when it turns active, maybe before the label's own set-up.
    label->textUI = text;
    return label;
}

// A card face under the parent: frame, picture and cost, greyed through its toggler.
UI::CardView* BuildFace(engine::Object* face) {
    auto* view = face->AddComponent<UI::CardView>();
    view->canvasGroup = face->AddComponent<engine::CanvasGroup>();
    view->frame = Picture(Box(face, "frame", kCardSize), engine::Color::White());
    view->imgIcon = Picture(Box(face, "imgIcon", {100.0f, 100.0f}, {0.0f, 10.0f}), engine::Color::White());
    // Sits in the face's upper left: 40 wide at x -40 spans -60 to -20, flush with the left edge
    // of the 120 wide face.
    view->txtCost = Label(Box(face, "txtCost", {40.0f, 40.0f}, {-40.0f, 60.0f}), 26);
    auto* gray = face->AddComponent<UI::GrayToggler>();
    // The toggler is given the frame and the icon only; the cost label is not among its images.
    gray->images = {view->frame, view->imgIcon};
    gray->_toggle = true;
    view->grayToggler = gray;
    return view;
}

// The root carries the pointer picture, the button and the CardTrap, while the face and the
// selector are children that let the pointer through.
void BuildCardTrap(engine::Object& root) {
    Root(root, kCardSize);
    // The card's own picture takes the taps and drags; what lies on it does not.
    Picture(&root, engine::Color::Clear(), true);
    root.AddComponent<engine::Button>();
    auto* card = root.AddComponent<UI::CardTrap>();
    card->layers = BattleLayers::TileMask();  // the pointer ray looks at tiles only
    card->cardView = BuildFace(Box(&root, "cardView", kCardSize));
    // Twelve units larger than the card in both directions, 132 by 172, so the highlight shows 6
    // units beyond each edge.
    engine::Object* selected = Box(&root, "selector", kCardSize + glm::vec2(12.0f));
    auto* selector = selected->AddComponent<UI::CardSelector>();
    // Starts with alpha 0, which CardSelector reads as not selected; selecting only changes the
    // alpha and keeps this tint.
    selector->fxFrame = Picture(selected, {1.0f, 0.9f, 0.3f, 0.0f});
    card->selector = selector;
}

// Keeps the drop target and the viewer on the root, with the price label as a child below the
// centre.
void BuildTrashCan(engine::Object& root) {
    Root(root, {110.0f, 110.0f});
    // The can's picture takes the drop.
    Picture(&root, {0.3f, 0.3f, 0.35f, 0.9f}, true);
    auto* viewer = root.AddComponent<UI::UITrashcanViewer>();
    viewer->anim = root.AddComponent<engine::Animator>();
    viewer->txtPrice = Label(Box(&root, "txtPrice", {100.0f, 30.0f}, {0.0f, -40.0f}), 22);
    root.AddComponent<UI::UITrashCan>()->viewer = viewer;
}

// Stacks three views of the same 720 by 200 area: the slot grid, the info of a card and the sell
// view of a placed trap. The last two start inactive, so a fresh panel shows only the grid.
void BuildHandPanel(engine::Object& root) {
    Root(root, {720.0f, 200.0f});
    auto* panel = root.AddComponent<UI::UIHandPanController>();
    // The hand slots go under "grid"; the hand lays them out.
    panel->cgGrid = Box(&root, "grid", {720.0f, 200.0f})->AddComponent<engine::CanvasGroup>();

    engine::Object* info = Box(&root, "cardInfo", {720.0f, 200.0f});
    auto* cardInfo = info->AddComponent<UI::UIHandCardInfo>();
    // The panel spans x -360 to 360, so a 120 wide face at -280 covers -340 to -220 and leaves a
    // margin of 20 on the left. The texts beside it start at -170 (80 minus half of 500).
    cardInfo->cardView = BuildFace(Box(info, "cardView", kCardSize, {-280.0f, 0.0f}));
    cardInfo->txtName = Label(Box(info, "txtName", {500.0f, 40.0f}, {80.0f, 60.0f}), 28);
    cardInfo->txtExplain = Label(Box(info, "txtExplain", {500.0f, 120.0f}, {80.0f, -20.0f}), 20);
    // Switched off only after its children are built and linked, so the panel can simply turn it
    // on later.
    info->SetActive(false);
    panel->cardInfo = cardInfo;

    engine::Object* sell = Box(&root, "selectTrap", {720.0f, 200.0f});
    auto* selectTrap = sell->AddComponent<UI::UIHandSelectTrap>();
    selectTrap->cardView = BuildFace(Box(sell, "cardView", kCardSize, {-280.0f, 0.0f}));
    // Narrower than the name in the info view: it ends at x 200, which keeps it clear of the close
    // button starting at 290.
    selectTrap->txtName = Label(Box(sell, "txtName", {400.0f, 40.0f}, {0.0f, 40.0f}), 28);
    engine::Object* sellButton = Box(sell, "btnSell", {160.0f, 70.0f}, {220.0f, -30.0f});
    // The picture has to take the pointer here, since Picture leaves that off by default and the
    // label on top never takes it.
    Picture(sellButton, {0.85f, 0.25f, 0.2f, 1.0f}, true);
    selectTrap->btnSell = sellButton->AddComponent<engine::Button>();
    selectTrap->txtSellMana = Label(Box(sellButton, "txtSellMana", {160.0f, 70.0f}), 28);
    engine::Object* closeButton = Box(sell, "btnClose", {60.0f, 60.0f}, {320.0f, 70.0f});
    Picture(closeButton, {0.2f, 0.2f, 0.2f, 1.0f}, true);
    selectTrap->btnClose = closeButton->AddComponent<engine::Button>();
    sell->SetActive(false);
    panel->selectTrap = selectTrap;
}

}  // namespace

// The paths are the keys by which the registry knows the templates; each one is paired with the
// function that fills its root.
TemplateRegistry::List CardTemplates::List() {
    return {
        {CARD_TRAP, &BuildCardTrap},
        {TRASH_CAN, &BuildTrashCan},
        {HAND_PANEL, &BuildHandPanel},
    };
}

// Passes on the result of the binding, so the caller can tell whether the pool got its creator.
bool CardTemplates::BindPools() {
    return PoolBindings::Bind<UI::Card>(PoolFactory::CARD, &CardFactory::Create<>);
}
