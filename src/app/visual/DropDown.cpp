// The developer scenes' pick list: options, the chosen one, and the buttons that choose.
#include "app/visual/DropDown.h"

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Builds and runs a simple pick list: a caption row with a hidden column of option rows below it.
// The option names are the source of truth, and the rows are recreated from them whenever they
// change. Pressing a row passes its index to SetValue, which stores it and notifies listeners, and
// then closes the list.
constexpr const char* kOptionName = "Option";

engine::RectTransform* Place(engine::Object* object, glm::vec2 size, glm::vec2 position) {
    auto* rect = object->GetOrAddComponent<engine::RectTransform>();
    // Anchor and pivot both sit at the top centre, so a position of zero touches the parent's top
    // edge and negative y values go down.
    rect->SetAnchors(glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f));
    rect->SetPivot(glm::vec2(0.5f, 1.0f));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A pressable row: a dark image under a label.
engine::Button* Row(engine::Object* object, const std::string& label) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(engine::Color{0.1f, 0.1f, 0.1f, 0.9f});
    image->SetRaycastTarget(true);
    auto* button = object->AddComponent<engine::Button>();
    engine::Object* textObject = engine::Object::Create("Label", object);
    auto* rect = textObject->AddComponent<engine::RectTransform>();
    // Anchors from corner to corner with no extra size make the label fill its row.
    rect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rect->SetSizeDelta(glm::vec2(0.0f));
    auto* text = textObject->AddComponent<engine::Text>();
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The label lies over the image and must not catch the press meant for the button's row.
    text->SetRaycastTarget(false);
    text->SetText(label);
    return button;
}

}  // namespace

void DropDown::Build(engine::Object& root) {
    Place(&root, {kWidth, kRowHeight}, {});
    engine::Object* caption = engine::Object::Create("Caption", &root);
    Place(caption, {kWidth, kRowHeight}, {});
    auto* dropDown = root.AddComponent<DropDown>();
    dropDown->captionButton = Row(caption, {});
    dropDown->captionText = caption->GetComponentInChildren<engine::Text>(true);
    engine::Object* column = engine::Object::Create("List", &root);
    // The column starts one row down, just under the caption. It needs no height of its own, since
    // each row is placed from its top edge.
    Place(column, {kWidth, 0.0f}, {0.0f, -kRowHeight});
    column->SetActive(false);
    dropDown->list = column;
}

void DropDown::OnCreate() {
    if (engine::Button* button = captionButton.Get()) {
        button->onClick.Add(engine::Delegate<void()>(*this, [this] { IsShown() ? Hide() : Show(); }));
    }
}

void DropDown::SetValue(int index) {
    // With three options, 5 becomes 2 and -1 becomes 0. The outer max keeps the upper bound at 0
    // for an empty list, as clamp needs bounds in order.
    const int last = std::max(0, static_cast<int>(_options.size()) - 1);
    const int clamped = std::clamp(index, 0, last);
    // Choosing the current option again notifies nobody.
    if (clamped == _value) return;
    // Stored before the event, so listeners that read the value see the new one.
    _value = clamped;
    onValueChanged.Invoke(_value);
}

void DropDown::ClearOptions() {
    _options.clear();
    // Back to 0 without an event, so the index cannot point past a shorter list filled in next.
    _value = 0;
    Hide();
    RebuildList();
}

// Appends to the present options and keeps the chosen index, which stays valid because the list
// only grows here.
void DropDown::AddOptions(const std::vector<std::string>& names) {
    _options.insert(_options.end(), names.begin(), names.end());
    RebuildList();
    RefreshShownValue();
}

void DropDown::RefreshShownValue() {
    if (engine::Text* caption = captionText.Get()) {
        // The index is in range whenever options exist: SetValue clamps it and ClearOptions resets
        // it.
        caption->SetText(_options.empty() ? std::string() : _options[static_cast<size_t>(_value)]);
    }
}

void DropDown::Show() {
    if (engine::Object* column = list.Get()) column->SetActive(true);
}

void DropDown::Hide() {
    if (engine::Object* column = list.Get()) column->SetActive(false);
}

bool DropDown::IsShown() const {
    const engine::Object* column = list.Get();
    return column != nullptr && column->ActiveSelf();
}

void DropDown::RebuildList() {
    engine::Object* column = list.Get();
    if (column == nullptr) return;
    // A copy of the child list, so that destroying children cannot disturb the loop.
    const std::vector<engine::Object*> old = column->Children();
    for (engine::Object* each : old)
        engine::Object::Destroy(each);
    for (size_t i = 0; i < _options.size(); ++i) {
        engine::Object* option = engine::Object::Create(kOptionName, column);
        // Rows stack downwards without gaps: the first is at 0, the third at minus two row
        // heights.
        Place(option, {kWidth, kRowHeight}, {0.0f, -kRowHeight * static_cast<float>(i)});
        const int index = static_cast<int>(i);
        // The index is captured by value, so each row keeps its own number after the loop has
        // moved on.
        Row(option, _options[i])->onClick.Add(engine::Delegate<void()>(*this, [this, index] {
            SetValue(index);
            Hide();
        }));
    }
}
