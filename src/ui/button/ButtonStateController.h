// UI::ButtonStateController: a button with several visual states below it, one shown at a time
// through an active toggler whose group holds the state objects in hierarchy order.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace UI {

class ActiveToggler;
class ButtonStateElement;

class ButtonStateController : public engine::Component {
public:
    engine::Ref<ActiveToggler> toggler;
    int32_t curIndex = 0;
    std::vector<engine::Ref<ButtonStateElement>> elements;

    // Finds the toggler and the elements (inactive ones too), fills the toggler's group and shows
    // state curIndex.
    void _reset();
    // Shows only state index; a non-empty value is written into that state's text. An index
    // outside the states is logged and nothing changes.
    void SetState(int32_t index, std::string_view value);
    // Empties the toggler's group and finds everything again.
    void ResetAll();
    // The editor's reset.
    void Reset() { _reset(); }

private:
    void FindToggler();
};

}  // namespace UI
