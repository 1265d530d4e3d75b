// Layout of the dialog box: a dark full-screen blind, a panel with the title, message and warning
// areas, and a row holding one hidden template button per button type.
#include "ui/dialog/DialogTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UITemplates.h"
#include "ui/dialog/DialogBox.h"
#include "ui/dialog/MsgBox.h"
#include "ui/text/RichTxt.h"
#include "ui/toggle/ActiveToggler.h"

namespace UI {

namespace {

using ButtonType = DialogBox::ButtonType;

// Makes a child and centres it in its parent. Both anchors sit on the parent's middle, so the size
// delta is the plain width and height, and the position is an offset from the parent's centre with
// positive y upwards. The layouts below place their elements through this, so moving a panel moves
// what it holds.
engine::Object* Box(engine::Object* parent, const std::string& name, glm::vec2 size, glm::vec2 position) {
    engine::Object* object = engine::Object::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// Puts two components on one object: the engine text, and the RichTxt widget that callers get back
// as a UIText. The textUI link ties the widget to its text. The default name "Text" matters,
// because MsgBox finds the label of a headline or asset item by that path.
UIText* Label(engine::Object* parent, glm::vec2 size, int fontSize, engine::Color color,
              const std::string& text = {}, const std::string& name = "Text", glm::vec2 position = {}) {
    engine::Object* object = Box(parent, name, size, position);
    auto* label = object->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    // The label takes no taps, so a tap on a caption goes to the button underneath.
    label->SetRaycastTarget(false);
    label->SetText(text);
    auto* widget = object->AddComponent<RichTxt>();
    widget->textUI = label;
    return widget;
}

// One button template, 240 x 110 units, with its caption (template text, shown as it stands).
engine::Object* ButtonTemplate(engine::Object* row, const std::string& caption) {
    // The caption also ends up in the object's name: the "OK" template is called ButtonOK. The 220
    // x 90 label leaves 10 units free on every side.
    engine::Object* button = Box(row, "Button" + caption, {240.0f, 110.0f}, {});
    button->AddComponent<engine::Image>()->SetColor(engine::Color{0.22f, 0.45f, 0.75f, 1.0f});
    button->AddComponent<engine::Button>();
    Label(button, {220.0f, 90.0f}, 38, engine::Color::White(), caption);
    return button;
}

// The older message box: title, message, two icons, an item list with one template per item kind,
// and a button row with a single button template.
void MsgBoxLayout(engine::Object& root, MsgBox& box) {
    // The blind is the root itself. MsgBox::OnAwake looks for the Button on the box's own object
    // to hear taps beside the panel, so that component has to stay on the root and not move to a
    // child.
    auto* blind = root.AddComponent<engine::Image>();
    blind->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
    root.AddComponent<engine::Button>();
    box.cg = root.AddComponent<engine::CanvasGroup>();

    // Taking positions as centres, the 760 high panel runs from 380 to -380. The title covers 355
    // to 265, the message 250 to 70, the item list 50 to -190 and the button row -235 to -355,
    // leaving 25 units free at the top and bottom.
    engine::Object* panel = Box(&root, "Panel", {900.0f, 760.0f}, {});
    panel->AddComponent<engine::Image>()->SetColor(engine::Color{0.12f, 0.12f, 0.16f, 1.0f});

    engine::Object* titleArea = Box(panel, "Title", {840.0f, 90.0f}, {0.0f, 310.0f});
    box.title = Label(titleArea, {840.0f, 90.0f}, 46, engine::Color::White());
    engine::Object* msgArea = Box(panel, "Message", {840.0f, 180.0f}, {0.0f, 160.0f});
    box.msg = Label(msgArea, {840.0f, 180.0f}, 36, engine::Color::White());
    // The order of the AddGroup calls fixes the entry numbers: MsgBox::OnOpen switches the title
    // as 0 and the message as 1.
    auto* texts = panel->AddComponent<ActiveToggler>();
    texts->AddGroup(titleArea);
    texts->AddGroup(msgArea);
    box.toggleText = texts;

    engine::Object* icons = Box(panel, "Icons", {120.0f, 120.0f}, {-360.0f, 310.0f});
    auto* iconToggler = icons->AddComponent<ActiveToggler>();
    // Warning has to come before Confirm, because OnOpen subtracts 1 from the IconType to get the
    // entry: Warning (1) gives 0 and Confirm (2) gives 1.
    for (const char* name : {"Warning", "Confirm"}) {
        engine::Object* icon = Box(icons, name, {100.0f, 100.0f}, {});
        icon->AddComponent<engine::Image>()->SetRaycastTarget(false);
        icon->SetActive(false);
        iconToggler->AddGroup(icon);
    }
    box.toggleIcons = iconToggler;

    engine::Object* list = Box(panel, "Items", {840.0f, 240.0f}, {0.0f, -70.0f});
    list->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10.0f);
    box.itemListRoot = list;
    // Each direct child of the list is an item template, and its name is the key AddItem searches
    // for. The templates are left active here: MsgBox hides them when the first AddItem indexes
    // the list, and OnOpen keeps the whole list switched off until then.
    engine::Object* headline = Box(list, "Headline", {840.0f, 60.0f}, {});
    Label(headline, {840.0f, 60.0f}, 34, engine::Color::White());
    engine::Object* asset = Box(list, "Asset", {840.0f, 60.0f}, {});
    Box(asset, "Icon", {60.0f, 60.0f}, {-200.0f, 0.0f})->AddComponent<engine::Image>();
    Label(asset, {300.0f, 60.0f}, 34, engine::Color::White());
    engine::Object* swap = Box(list, "AssetToAsset", {840.0f, 60.0f}, {});
    const char* parts[][2] = {{"Icon1", "Text1"}, {"Icon2", "Text2"}};
    // Each pass puts an icon at x and its text 150 further right, then moves on by 400: icons at
    // -300 and 100, texts at -150 and 250. The second text ends at 350, inside the list's half
    // width of 420.
    float x = -300.0f;
    for (const auto& part : parts) {
        Box(swap, part[0], {60.0f, 60.0f}, {x, 0.0f})->AddComponent<engine::Image>();
        Label(swap, {200.0f, 60.0f}, 34, engine::Color::White(), {}, part[1], {x + 150.0f, 0.0f});
        x += 400.0f;
    }

    engine::Object* row = Box(panel, "Buttons", {840.0f, 120.0f}, {0.0f, -295.0f});
    row->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(30.0f);
    engine::Object* button = ButtonTemplate(row, "");
    button->SetActive(false);
    box.buttonPrefab = button;
    // This is a second toggler on the same panel, with entry numbers of its own, so switching the
    // list or the row leaves the title and message entries alone.
    auto* content = panel->AddComponent<ActiveToggler>();
    content->AddGroup(list);
    content->AddGroup(row);
    box.toggleContent = content;
}

}  // namespace

TemplateRegistry::List DialogTemplates::List() {
    return {UITemplates::Screen<MsgBox>(UIID::MsgBox, MsgBoxLayout),
            UITemplates::Screen<DialogBox>(UIID::DialogBox, [](engine::Object& root, DialogBox& box) {
                // The blind behind the box takes the taps that miss it; it answers nothing.
                auto* blind = root.AddComponent<engine::Image>();
                blind->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
                box.cg = root.AddComponent<engine::CanvasGroup>();

                // Here the panel runs from 320 to -320: title 295 to 205, message 200 to -60,
                // warning -80 to -150, buttons -175 to -295.
                engine::Object* panel = Box(&root, "Panel", {900.0f, 640.0f}, {});
                panel->AddComponent<engine::Image>()->SetColor(engine::Color{0.12f, 0.12f, 0.16f, 1.0f});

                engine::Object* titleArea = Box(panel, "Title", {840.0f, 90.0f}, {0.0f, 250.0f});
                box.txtTitle = Label(titleArea, {840.0f, 90.0f}, 46, engine::Color::White());
                engine::Object* msgArea = Box(panel, "Message", {840.0f, 260.0f}, {0.0f, 70.0f});
                box.txtMsg = Label(msgArea, {840.0f, 260.0f}, 36, engine::Color::White());
                engine::Object* warnArea = Box(panel, "Warning", {840.0f, 70.0f}, {0.0f, -115.0f});
                box.txtWarn = Label(warnArea, {840.0f, 70.0f}, 30, engine::Color{1.0f, 0.35f, 0.3f, 1.0f});

                auto* areas = panel->AddComponent<ActiveToggler>();
                areas->AddGroup(titleArea);
                areas->AddGroup(msgArea);
                areas->AddGroup(warnArea);
                box.toggleText = areas;

                engine::Object* row = Box(panel, "Buttons", {840.0f, 120.0f}, {0.0f, -235.0f});
                auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
                layout->SetSpacing(30.0f);
                const std::pair<ButtonType, const char*> captions[] = {
                    {ButtonType::Confirm, "OK"}, {ButtonType::Cancel, "Cancel"}, {ButtonType::Yes, "Yes"},
                    {ButtonType::No, "No"},      {ButtonType::Save, "Save"},     {ButtonType::Load, "Load"}};
                // Type and caption travel together in one table row, so a new button type needs a
                // row here to get a template. The templates are hidden, since only their copies
                // are shown.
                for (const auto& [type, caption] : captions) {
                    engine::Object* button = ButtonTemplate(row, caption);
                    button->SetActive(false);
                    box.buttonPrefabs.Set(type, button);
                }
            })};
}

}  // namespace UI
