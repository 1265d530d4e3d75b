// Layouts of the self-closing popups: a panel across the middle of the screen with its lines of
// text. None of them takes a tap, so their groups never block the screens below.
#include "ui/notice/NoticeTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UITemplates.h"
#include "ui/notice/Pop_Alert.h"
#include "ui/notice/Pop_Notice.h"
#include "ui/notice/Pop_NoticeDelay.h"
#include "ui/notice/ShortMsg.h"
#include "ui/text/RichTxt.h"

namespace UI {

namespace {

// Gives an object a fixed-size rectangle. Both anchors are the same point, so the size delta is
// the real size rather than a margin against the parent, and the position is an offset from that
// point.
engine::RectTransform* Rect(engine::Object* object, glm::vec2 anchor, glm::vec2 size,
                            glm::vec2 position = {}) {
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// The dark band the lines sit on: 1000 x 260 units across the middle.
engine::Object* Panel(engine::Object& root, glm::vec2 size = {1000.0f, 260.0f}) {
    engine::Object* panel = engine::Object::Create("Panel", &root);
    Rect(panel, glm::vec2(0.5f), size);
    auto* image = panel->AddComponent<engine::Image>();
    image->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.75f});
    // The band is only drawn; leaving it as a hit target would go against the tap-through rule of
    // these popups.
    image->SetRaycastTarget(false);
    return panel;
}

// Builds one centred line of text: the offset counts from the middle of the parent, positive y
// upwards. The drawing component and the RichTxt widget sit on the same object, and the caller
// gets the widget, which is what the screen classes write to.
UIText* Label(engine::Object* parent, const std::string& name, glm::vec2 size, glm::vec2 position,
              int fontSize) {
    engine::Object* object = engine::Object::Create(name, parent);
    Rect(object, glm::vec2(0.5f), size, position);
    auto* label = object->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    auto* widget = object->AddComponent<RichTxt>();
    // Ties the widget to the component that draws; the screens hold only the widget.
    widget->textUI = label;
    return widget;
}

// Returns the group so that a screen which fades can keep it and drive its alpha.
engine::CanvasGroup* PassThroughGroup(engine::Object& root) {
    auto* group = root.AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    return group;
}

}  // namespace

// Each entry pairs a screen id with a builder that creates the children and fills the screen's
// references. The screens test those references for null before use, so one left unset here shows
// up as a missing text or fade, not as an error.
TemplateRegistry::List NoticeTemplates::List() {
    return {
        UITemplates::Screen<Pop_Notice>(
            UIID::Pop_Notice,
            [](engine::Object& root, Pop_Notice& notice) {
                notice.canvasGroup = PassThroughGroup(root);
                engine::Object* panel = Panel(root);
                engine::Object* holder = engine::Object::Create("IconHolder", panel);
                // Anchored to the panel's left edge: with centred pivots the frame covers 30 to
                // 150 of the 1000 units. The text below is centred at 560 and 760 wide, so it
                // covers 180 to 940 and stays clear of the icon.
                Rect(holder, glm::vec2(0.0f, 0.5f), glm::vec2(120.0f), {90.0f, 0.0f});
                engine::Object* icon = engine::Object::Create("Icon", holder);
                Rect(icon, glm::vec2(0.5f), glm::vec2(100.0f));
                auto* image = icon->AddComponent<engine::Image>();
                image->SetRaycastTarget(false);
                // Starts hidden; Pop_Notice::Init shows the frame only when the parameter brings
                // an icon.
                holder->SetActive(false);
                notice.objIconHolder = holder;
                notice.uiImage = image;
                notice.uiTxt = Label(panel, "Text", {760.0f, 240.0f}, {60.0f, 0.0f}, 40);
            }),
        UITemplates::Screen<Pop_NoticeDelay>(
            UIID::Pop_NoticeDelay,
            [](engine::Object& root, Pop_NoticeDelay& delay) {
                // The returned group is not kept, because the countdown has no fade to drive.
                PassThroughGroup(root);
                engine::Object* panel = Panel(root, {1000.0f, 160.0f});
                delay.txtLeftTime = Label(panel, "Text", {960.0f, 140.0f}, {}, 48);
            }),
        UITemplates::Screen<Pop_Alert>(UIID::Pop_Alert,
                                       [](engine::Object& root, Pop_Alert& alert) {
                                           alert.canvasGroup = PassThroughGroup(root);
                                           engine::Object* panel = Panel(root, {900.0f, 120.0f});
                                           alert.text = Label(panel, "Text", {860.0f, 100.0f}, {}, 36);
                                       }),
        UITemplates::Screen<ShortMsg>(
            UIID::ShortMsg,
            [](engine::Object& root, ShortMsg& msg) {
                msg.cg = PassThroughGroup(root);
                engine::Object* panel = Panel(root, {1000.0f, 220.0f});
                // Measured from the panel's middle, the title covers -10 to 90 and the subtitle
                // -95 to -15. They leave a gap of 5 units and fit within the panel's 110 units
                // either way; changing one height or offset means checking the other.
                msg.textTitle = Label(panel, "Title", {960.0f, 100.0f}, {0.0f, 40.0f}, 44);
                msg.textSubtitle = Label(panel, "Subtitle", {960.0f, 80.0f}, {0.0f, -55.0f}, 32);
            }),
    };
}

}  // namespace UI
