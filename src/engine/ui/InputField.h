// InputField: a single-line text input with a character limit (in characters, not bytes). A tap
// gives it focus; typed text, Backspace and Return (ends the edit) go to it while it has focus,
// and a caret blinks after the text. Escape ends the edit and puts the text back as it was.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Cut to the character limit; line breaks and control characters are dropped.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // 0 for no limit.
    int CharacterLimit() const { return limit_; }
    void SetCharacterLimit(int limit);
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text) { textComponent_ = text; }
    Text* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Text* text) { placeholder_ = text; }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect(PointerEventData& data) override;
    void OnDeselect(PointerEventData& data) override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    std::string Clean(const std::string& text) const;
    void Set(std::string text, bool notify);
    void Refresh();
    void Focus(bool on);

    std::string text_;
    std::string before_;  // the text when the edit began
    int limit_ = 0;
    Ref<Text> textComponent_;
    Ref<Text> placeholder_;
    bool focused_ = false;
};

}  // namespace engine
