// INotifier: what the older badge registry asks of a badge.
#pragma once

#include <cstdint>

namespace UI {

class INotifier {
public:
    virtual ~INotifier() = default;
    virtual void Refresh() = 0;
    virtual void SetFocus(bool isOn) = 0;
    // Badges of one data id and one level form a radio group of focus.
    virtual int32_t GetDataLevel() const = 0;
};

}  // namespace UI
