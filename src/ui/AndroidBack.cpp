// The back-key stack and its counted lock.
#include "ui/AndroidBack.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "foundation/LogEx.h"

bool AndroidBack::IsLive(const Entry& entry) {
    if (!entry.handler.IsAlive()) return false;
    if (!entry.forScreen) return true;
    const UIObject* screen = entry.screen.Get();
    return screen != nullptr && !screen->isClosed && screen->OpenSerial() == entry.serial;
}

void AndroidBack::DropDead() {
    std::erase_if(_stack, [](const Entry& entry) { return !IsLive(entry); });
}

int32_t AndroidBack::count() {
    DropDead();
    return static_cast<int32_t>(_stack.size());
}

AndroidBack::Handler AndroidBack::Peek() {
    DropDead();
    return _stack.empty() ? Handler() : _stack.back().handler;
}

void AndroidBack::Push(Handler onClose) {
    if (_stack.capacity() < 10) _stack.reserve(10);
    _stack.push_back({std::move(onClose), nullptr, false, 0});
}

void AndroidBack::Push(const UIObject* screen, Handler onClose) {
    if (screen == nullptr) {
        Push(std::move(onClose));
        return;
    }
    if (_stack.capacity() < 10) _stack.reserve(10);
    _stack.push_back({std::move(onClose), engine::Ref<UIObject>(const_cast<UIObject*>(screen)), true,
                      screen->OpenSerial()});
}

void AndroidBack::Pop() {
    DropDead();
    if (_stack.empty()) {
        LogEx::W(Log::UI, "AndroidBack.Pop: the stack is empty");
        return;
    }
    _stack.pop_back();
}

void AndroidBack::Pop(const Handler& /*onClose*/) {
    Pop();
}

void AndroidBack::PopIf(const Handler& onClose) {
    DropDead();
    if (!_stack.empty() && _stack.back().handler == onClose) _stack.pop_back();
}

void AndroidBack::SetLock(bool isOn) {
    _lockedCount = std::max(0, _lockedCount + (isOn ? 1 : -1));
    _locked = _lockedCount > 0;
}

void AndroidBack::Clear() {
    _stack.clear();
    _lockedCount = 0;
    _locked = false;
}

void AndroidBack::OnUpdate() {
    if (engine::Input::BackKeyDown()) Press();
}

void AndroidBack::Press() {
    if (_locked) return;
    DropDead();
    if (_stack.empty()) return;
    // A copy: the handler may push or pop while it runs.
    const Handler top = _stack.back().handler;
    if (top) top();
}
