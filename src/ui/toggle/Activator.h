// UI::Activator: up to four groups of objects, each shown or hidden by a flag of its own (bound to
// UI events in templates).
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace UI {

class Activator : public engine::Component {
public:
    using Group = std::vector<engine::Ref<engine::Object>>;

    // One flag per group; flags past the fourth have no group.
    std::vector<bool> _toggle;
    Group _group0;
    Group _group1;
    Group _group2;
    Group _group3;

    // The four groups in index order.
    std::array<const Group*, 4> groups() const { return {&_group0, &_group1, &_group2, &_group3}; }
    // The flag of a group; false past the flags.
    bool operator[](int groupIdx) const;

    // Every object of the group takes the group's flag as its active state.
    void ApplyGroup(int idx);
    void ApplyGroup();
    // An index past the flags is logged and changes nothing.
    void SetToggle(int groupIdx, bool isOn);
    void SetToggle(bool isOn);
    // Every other group to the opposite, in index order, then the group itself.
    void SetToggleExclusive(int groupIdx, bool isOn);
    void Toggle(int groupIdx);
    void Toggle();

private:
    bool HasFlag(int groupIdx) const {
        return groupIdx >= 0 && static_cast<size_t>(groupIdx) < _toggle.size();
    }
};

}  // namespace UI
