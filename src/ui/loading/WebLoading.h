// UI::WebLoading: a wait overlay for web requests, counted: it opens with the first request and
// closes when every request has been released.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/RunState.h"
#include "ui/UIObject.h"

namespace UI {

class WebLoading : public UIObject {
public:
    // The open overlay, or null.
    static WebLoading* In();
    // Requests not yet released.
    static int32_t requestedCount() { return S().requestedCount; }

    // isOn adds a request (opening the overlay when none is open); otherwise one request is
    // released, and the overlay closes when none is left. Releasing more than was requested is
    // logged and changes nothing.
    static void Show(bool isOn);
    // Closes the overlay and forgets every request.
    static void Clear();

    // Calls someChecks at once, then once a frame, until it returns true; the routine belongs to
    // the overlay, so it stops when the overlay closes.
    engine::Routine WaitForSomething(std::function<bool()> someChecks);

    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;

private:
    static engine::Routine WaitCR(std::function<bool()> someChecks);
    static engine::Ref<WebLoading>& instance();
    // The open requests of this run.
    struct State {
        int32_t requestedCount = 0;
    };
    static State& S() { return RunState<State>(); }
    bool tookBackKey = false;
};

}  // namespace UI
