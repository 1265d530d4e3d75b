// IDFAPermissionMan: the advertising-identifier permission request, which this game never makes:
// it keeps a callback and calls nothing.
#pragma once

#include <functional>

#include "foundation/SingletonMonoD.h"

class IDFAPermissionMan : public SingletonMonoD<IDFAPermissionMan> {
public:
    void Init() {}
    // Kept, never called.
    void RequestAuthorization(std::function<void()> callback) { onAuthComplete = std::move(callback); }

    std::function<void()> onAuthComplete;
};
