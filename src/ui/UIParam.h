// UIParam: the root of every screen's open parameter, so a screen can tell what it was opened with
// (a pooled parameter of its own class, or a caller's plain data object); UIPooledParam, the pooled
// kind (UIObject::IParam), so the rules can name a screen's parameter without the screens.
#pragma once

#include <cstdint>
#include <memory>

class UIParam {
public:
    virtual ~UIParam() = default;
};
using UIParamPtr = std::shared_ptr<UIParam>;

// A pooled open parameter: popups build one with UIObject::NewParam, and it returns to its type's
// pool when the screen it opened closes.
class UIPooledParam : public UIParam {
public:
    // How many objects the type's pool holds when the type is first asked for.
    virtual int32_t PoolAmount() const = 0;
    // Drops what the parameter holds before it goes back to the pool.
    virtual void Clear() = 0;
};
