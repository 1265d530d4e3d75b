// The counted web-request overlay.
#include "ui/loading/WebLoading.h"

#include <utility>

#include "foundation/LogEx.h"
#include "ui/AndroidBack.h"
#include "ui/UIIDEx.h"

namespace UI {

// The single slot for the open overlay, shared by Show, Clear and OnClose; being a function-local
// static, it is built at first use.
engine::Ref<WebLoading>& WebLoading::instance() {
    static engine::Ref<WebLoading> open;
    return open;
}

WebLoading* WebLoading::In() {
    return instance().Get();
}

void WebLoading::Show(bool isOn) {
    if (isOn) {
        // Only the count grows while an overlay is open: two requests and two releases count 1, 2,
        // 1, 0, and the last one closes it.
        ++S().requestedCount;
        if (In() == nullptr) instance() = dynamic_cast<WebLoading*>(UIIDEx::Open(UIID::WebLoading));
        return;
    }
    if (S().requestedCount <= 0) {
        // Below zero the overlay could never close again at the next request's release.
        LogEx::W(Log::UI, "WebLoading.Show(false) without a request");
        return;
    }
    if (--S().requestedCount == 0) {
        WebLoading* open = In();
        // The slot is emptied before Close, so OnClose no longer finds this overlay there and
        // leaves the slot alone.
        instance() = nullptr;
        if (open != nullptr) open->Close();
    }
}

void WebLoading::Clear() {
    WebLoading* open = In();
    instance() = nullptr;
    if (open != nullptr) open->Close();
    S().requestedCount = 0;
}

engine::Routine WebLoading::WaitForSomething(std::function<bool()> someChecks) {
    return StartRoutine(WaitCR(std::move(someChecks)));
}

engine::Routine WebLoading::WaitCR(std::function<bool()> someChecks) {
    // Calling an empty std::function would throw, so an empty check counts as already done.
    if (!someChecks) co_return;
    while (true) {
        const bool done = someChecks();
        if (done) co_return;
        co_await engine::wait::NextFrame{};
    }
}

void WebLoading::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    AndroidBack::SetLock(true);
    tookBackKey = true;
}

void WebLoading::OnClose() {
    // The flag limits the unlock to one per opening, even if OnClose runs twice.
    if (tookBackKey) {
        tookBackKey = false;
        AndroidBack::SetLock(false);
    }
    UIObject::OnClose();
    // Closed by a close-all: no open overlay remains for the next request.
    if (In() == this) instance() = nullptr;
}

}  // namespace UI
