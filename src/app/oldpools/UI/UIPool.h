// UI::UIPool: the second, identical single-template pool of UI objects.
#pragma once

#include "app/oldpools/UI/UIObjectPool.h"

namespace UI {

class UIPool : public UIObjectPool {
public:
    using UIObjectPool::UIObjectPool;
};

}  // namespace UI
