// UIParam: the root of every screen's open parameter, so a screen can tell what it was opened with
// (a pooled parameter of its own class, or a caller's plain data object).
#pragma once

#include <memory>

class UIParam {
public:
    virtual ~UIParam() = default;
};
using UIParamPtr = std::shared_ptr<UIParam>;
