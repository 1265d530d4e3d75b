// DropDown: the pick list of the developer scenes: a caption that shows the chosen option and,
// when pressed, opens a column of one button per option below it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

class DropDown : public engine::Component {
public:
    // Units of one option's row, and of the caption.
    static constexpr float kRowHeight = 60.0f;
    static constexpr float kWidth = 400.0f;

    engine::Ref<engine::Text> captionText;
    engine::Ref<engine::Button> captionButton;
    // Holds the option buttons; hidden while the list is closed.
    engine::Ref<engine::Object> list;

    // The new index, each time the chosen option changes.
    engine::Event<int> onValueChanged;

    const std::vector<std::string>& options() const { return _options; }
    // The chosen option's index; 0 also when there are no options.
    int value() const { return _value; }
    // Clamped to the options; tells onValueChanged when it changes.
    void SetValue(int index);
    // No options, the first chosen, the list closed.
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& names);
    // The caption shows the chosen option (empty without options).
    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsShown() const;

    void OnCreate() override;

    // Builds the caption, its button and the closed list under a template's root.
    static void Build(engine::Object& root);

private:
    void RebuildList();

    std::vector<std::string> _options;
    int _value = 0;
};
