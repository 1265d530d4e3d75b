// The back-key stack and its counted lock.
#include "ui/AndroidBack.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "foundation/LogEx.h"

// Keeps back-key handlers in a stack held in run state, where the newest live entry answers a
// press. DropDead removes what IsLive rejects before count, Peek, Pop, PopIf and Press look at the
// stack. A screen's entry also stores its open serial, so a handler pushed at serial 4 is dropped
// once the same screen object is open at serial 5.
bool AndroidBack::IsLive(const Entry& entry) {
    if (!entry.handler.IsAlive()) return false;
    if (!entry.forScreen) return true;
    const UIObject* screen = entry.screen.Get();
    return screen != nullptr && !screen->isClosed && screen->OpenSerial() == entry.serial;
}

void AndroidBack::DropDead() {
    std::erase_if(S().stack, [](const Entry& entry) { return !IsLive(entry); });
}

int32_t AndroidBack::count() {
    DropDead();
    return static_cast<int32_t>(S().stack.size());
}

AndroidBack::Handler AndroidBack::Peek() {
    DropDead();
    return S().stack.empty() ? Handler() : S().stack.back().handler;
}

void AndroidBack::Push(Handler onClose) {
    if (S().stack.capacity() < 10) S().stack.reserve(10);
    S().stack.push_back({std::move(onClose), nullptr, false, 0});
}

void AndroidBack::Push(const UIObject* screen, Handler onClose) {
    // Without a screen the entry has no serial to check and lives as long as the handler's bound
    // object.
    if (screen == nullptr) {
        Push(std::move(onClose));
        return;
    }
    if (S().stack.capacity() < 10) S().stack.reserve(10);
    S().stack.push_back({std::move(onClose), engine::Ref<UIObject>(const_cast<UIObject*>(screen)), true,
                      screen->OpenSerial()});
}

void AndroidBack::Pop() {
    DropDead();
    if (S().stack.empty()) {
        LogEx::W(Log::UI, "AndroidBack.Pop: the stack is empty");
        return;
    }
    S().stack.pop_back();
}

void AndroidBack::Pop(const Handler& /*onClose*/) {
    Pop();
}

void AndroidBack::PopIf(const Handler& onClose) {
    DropDead();
    // Only the top is compared; an equal handler deeper in the stack stays.
    if (!S().stack.empty() && S().stack.back().handler == onClose) S().stack.pop_back();
}

void AndroidBack::SetLock(bool isOn) {
    // Locks nest: two on and one off leave 1, still locked. A surplus off stops at 0, so the next
    // on still locks.
    S().lockedCount = std::max(0, S().lockedCount + (isOn ? 1 : -1));
    S().locked = S().lockedCount > 0;
}

void AndroidBack::Clear() {
    S().stack.clear();
    S().lockedCount = 0;
    S().locked = false;
}

void AndroidBack::OnUpdate() {
    if (engine::Input::BackKeyDown()) Press();
}

void AndroidBack::Press() {
    if (S().locked) return;
    DropDead();
    if (S().stack.empty()) return;
    // A copy: the handler may push or pop while it runs.
    const Handler top = S().stack.back().handler;
    if (top) top();
}
