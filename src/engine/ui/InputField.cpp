// Single-line text entry.
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/Utf8Reader.h"
#include "engine/render/View.h"
#include "engine/ui/PointerEventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

// Every change of text, from callers, typing or Escape, goes through Set, which cleans the string
// and reports it only when it differs from the held one. Focus switches between idle and editing:
// it keeps the text to go back to, turns the window's text input on or off and reports the end of
// an edit. OnUpdate reads the keys only while focused, and Refresh carries text, caret and
// placeholder state to the labels.
std::string InputField::Clean(const std::string& text) const {
    std::string out;
    size_t count = 0;
    Utf8Reader reader(text);
    while (!reader.AtEnd()) {
        char32_t c = reader.Next();
        // Skipped before the limit is checked, so dropped characters don't use it up: with a limit
        // of 3, "a\nbcd" gives "abc".
        if (c < 0x20 || c == 0x7f) continue;
        if (limit_ > 0 && count >= static_cast<size_t>(limit_)) break;
        Utf8Reader::Append(out, c);
        ++count;
    }
    return out;
}

void InputField::Set(std::string text, bool notify) {
    std::string cleaned = Clean(text);
    if (cleaned == text_) {
        Refresh();
        return;
    }
    text_ = std::move(cleaned);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::SetCharacterLimit(int limit) {
    limit_ = limit < 0 ? 0 : limit;
    // Cuts the held text to the new limit and notifies only if that shortened it; raising the
    // limit brings nothing back.
    Set(text_, true);
}

void InputField::Focus(bool on) {
    // A click and a selection can both ask for focus; stopping repeats here keeps before_ from
    // being overwritten mid-edit and onEndEdit from firing twice.
    if (on == focused_) return;
    focused_ = on;
    if (on) before_ = text_;
    if (View* view = View::Current()) {
        if (SdlWindow* window = view->Window()) window->SetTextInput(on);
    }
    Refresh();
    if (!on) onEndEdit.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (PointerEventSystem* events = PointerEventSystem::Current()) {
        events->SetSelected(Owner());
    }
    Focus(true);
}

void InputField::DeactivateInputField() {
    // Clears the selection only while it is this object's, so another object's selection survives.
    if (PointerEventSystem* events = PointerEventSystem::Current();
        events && events->CurrentSelected() == Owner()) {
        events->SetSelected(nullptr);
    }
    Focus(false);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Focus(true);
}

void InputField::OnSelect(PointerEventData&) {
    if (IsInteractable()) Focus(true);
}

void InputField::OnDeselect(PointerEventData&) {
    Focus(false);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Focus(false);
}

void InputField::OnUpdate() {
    if (!focused_) {
        Refresh();
        return;
    }
    const InputState& input = Input::State();
    if (input.GetKeyDown(Key::Escape)) {
        // Restored before the edit ends, so onEndEdit receives the old text.
        Set(before_, true);
        DeactivateInputField();
        return;
    }
    std::string edited = text_;
    if (!input.TypedText().empty()) edited += input.TypedText();
    if (input.GetKeyDown(Key::Backspace) && !edited.empty()) {
        // Remove the last whole character.
        size_t cut = edited.size() - 1;
        // UTF-8 continuation bytes have the top bits 10, so this steps back to the character's
        // first byte: for "é" (c3 a9) it moves from a9 to c3 and both go.
        while (cut > 0 && (static_cast<unsigned char>(edited[cut]) & 0xc0) == 0x80)
            --cut;
        edited.erase(cut);
    }
    if (edited != text_) Set(edited, true);
    // Handled after the edit is stored, so onEndEdit includes characters typed in the same frame.
    if (input.GetKeyDown(Key::Return)) {
        DeactivateInputField();
        return;
    }
    Refresh();
}

void InputField::Refresh() {
    if (Text* text = textComponent_.Get()) {
        std::string shown = text_;
        // The caret blinks twice a second in real time, so a paused game still shows it.
        if (focused_ && std::fmod(Time::RealSinceStartup(), 1.0) < 0.5) shown += "|";
        if (text->GetText() != shown) text->SetText(shown);
        text->SetRichText(false);
    }
    if (Text* placeholder = placeholder_.Get()) {
        placeholder->SetEnabled(text_.empty() && !focused_);
    }
}

}  // namespace engine
