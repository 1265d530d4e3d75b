// AndroidBack: routes the back key (Escape) to whatever the player sees on top. Screens push a
// handler when they open and pop it when they close; each frame a press runs the top handler,
// unless a counted lock holds the key off. The stack and the lock are shared by the whole run.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/RunState.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"
#include "ui/UIObject.h"

class AndroidBack : public Velmora::MonoSingletonWithCreateDontDestory<AndroidBack> {
public:
    using Handler = engine::Delegate<void()>;

    // Handlers live on the stack weakly: one whose bound object was destroyed, or one pushed for a
    // screen that has closed since (or opened again), is skipped and dropped wherever the stack is
    // read, so a press never reaches a screen that is gone.
    static int32_t count();
    static bool locked() { return S().locked; }
    // Writes the flag alone; SetLock and Clear are the counted ways.
    static void SetLocked(bool isOn) { S().locked = isOn; }
    static int32_t lockedCount() { return S().lockedCount; }
    static int32_t lockInputCount() { return 0; }

    // The top handler, or an empty one when the stack is empty.
    static Handler Peek();
    static void Push(Handler onClose);
    // A handler for a screen: dropped once that opening of the screen has closed.
    static void Push(const UIObject* screen, Handler onClose);
    // A method of an object; tied to the screen's current opening when the object is a screen.
    template <class T, class M>
    static void Push(T* object, void (M::*method)()) {
        static_assert(std::is_base_of_v<M, T>, "the method must belong to the object's class");
        Handler handler(static_cast<M*>(object), method);
        if constexpr (std::is_base_of_v<UIObject, T>) {
            Push(static_cast<const UIObject*>(object), std::move(handler));
        } else {
            Push(std::move(handler));
        }
    }

    // Removes the top handler; on an empty stack nothing, with a warning.
    static void Pop();
    // Removes the top handler without comparing it with onClose.
    static void Pop(const Handler& onClose);
    // Removes the top handler only when it equals onClose (same method of the same object).
    static void PopIf(const Handler& onClose);
    template <class T, class M>
    static void PopIf(T* object, void (M::*method)()) {
        PopIf(Handler(static_cast<M*>(object), method));
    }

    // +1 when on, -1 otherwise, never below 0; locked while above 0.
    static void SetLock(bool isOn);
    // Empties the stack and releases every lock.
    static void Clear();
    static void Log(const char* /*text*/) {}

    // Runs the top handler when the back key went down this frame.
    void OnUpdate() override;
    // What a press does: the top live handler runs and stays; nothing while locked or empty.
    static void Press();

private:
    struct Entry {
        Handler handler;
        engine::Ref<UIObject> screen;
        bool forScreen = false;
        uint64_t serial = 0;
    };
    static bool IsLive(const Entry& entry);
    static void DropDead();

    // The handlers and locks of this run.
    struct State {
        std::vector<Entry> stack;
        bool locked = false;
        int32_t lockedCount = 0;
    };
    static State& S() { return RunState<State>(); }
};
