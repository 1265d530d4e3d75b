// Named timed calls: a per-runtime table of each component's pending calls over engine::TimedCall,
// which already drops a call whose owner is destroyed.
#include "engine/routine/TimedCalls.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/tween/RuntimeBound.h"

namespace engine {
namespace {

// Keeps named calls per component on top of the scheduler's anonymous ones. Start builds a shared
// PendingCall, schedules a closure that holds only a weak pointer to it, and files it in the table
// under its owner's address. When the closure fires, Run books the next repetition or takes the
// call out of the table, and then runs the function. Cancelling and asking go through the table's
// Of, which first drops ended calls and those of destroyed owners. Between runs the table holds
// the only strong reference, so a closure whose entry was dropped does nothing.
struct PendingCall {
    std::string name;
    Ref<Component> owner;
    std::function<void()> call;
    TimedCall handle;
    bool repeating = false;
    bool realTime = false;
    double interval = 0;  // seconds
    double due = 0;       // seconds on its clock (scaled elapsed or real)
};

double Now(bool realTime) {
    return realTime ? Time::RealSinceStartup() : Time::Elapsed();
}

class TimedCallTable {
public:
    explicit TimedCallTable(Runtime&) {}
    void Detach(Runtime&) {}

    using List = std::vector<std::shared_ptr<PendingCall>>;

    // Sweeping comes before the insertion, so the list that receives the new call cannot be erased
    // in between.
    void Add(const Component& owner, std::shared_ptr<PendingCall> call) {
        Sweep();
        calls_[&owner].push_back(std::move(call));
    }

    // The live pending calls of an owner; entries of destroyed owners (or ended calls) are dropped.
    List* Of(const Component& owner) {
        auto it = calls_.find(&owner);
        if (it == calls_.end()) return nullptr;
        std::erase_if(it->second, [&](const std::shared_ptr<PendingCall>& call) {
            // The key is a bare address, which a later component may be given again. Comparing
            // through the Ref drops entries left by an earlier owner at that address.
            return call->owner.Get() != &owner || !call->handle.IsPending();
        });
        if (it->second.empty()) {
            calls_.erase(it);
            return nullptr;
        }
        return &it->second;
    }

    // Erasing may drop the table's reference to this very call, so the caller must hold its own,
    // as Run does.
    void Remove(const PendingCall& call) {
        auto it = calls_.find(call.owner.GetEvenIfDead());
        if (it == calls_.end()) return;
        std::erase_if(it->second,
                      [&](const std::shared_ptr<PendingCall>& entry) { return entry.get() == &call; });
        if (it->second.empty()) calls_.erase(it);
    }

private:
    // Owners destroyed with calls pending leave entries behind; they are swept now and then.
    void Sweep() {
        // The full walk runs only once the table has grown to the threshold. With 100 owners left
        // the next sweep comes at 200, with 20 left at 64, which keeps the average cost of an Add
        // low.
        if (calls_.size() < sweepAt_) return;
        for (auto it = calls_.begin(); it != calls_.end();) {
            std::erase_if(it->second, [&](const std::shared_ptr<PendingCall>& call) {
                return call->owner.Get() != it->first || !call->handle.IsPending();
            });
            it = it->second.empty() ? calls_.erase(it) : std::next(it);
        }
        sweepAt_ = std::max<size_t>(64, calls_.size() * 2);
    }

    std::unordered_map<const Component*, List> calls_;
    size_t sweepAt_ = 64;
};

detail::RuntimeBound<TimedCallTable>& Table() {
    static detail::RuntimeBound<TimedCallTable> table;
    return table;
}

void Schedule(const std::shared_ptr<PendingCall>& call, double delay);

void Run(const std::weak_ptr<PendingCall>& weak) {
    std::shared_ptr<PendingCall> call = weak.lock();
    if (!call || !call->owner) return;
    if (call->repeating) {
        // Set up the next call first, so that the call may cancel its own repetition.
        const double now = Now(call->realTime);
        // Counting from the due time keeps the rhythm: due 10.0, interval 2 and now 10.3 give
        // 12.0, a delay of 1.7. If now is 15.0, the missed repetitions are skipped and the next
        // call is due at once, in a later frame.
        call->due = std::max(call->due + call->interval, now);
        Schedule(call, call->due - now);
    } else {
        Table().Get().Remove(*call);
    }
    // A copy: the call may cancel or replace itself.
    std::function<void()> function = call->call;
    function();
}

void Schedule(const std::shared_ptr<PendingCall>& call, double delay) {
    // A strong pointer here would form a ring: the call owns its handle, the handle's state owns
    // the closure, and the closure would own the call.
    std::weak_ptr<PendingCall> weak = call;
    call->handle = TimedCall::Schedule(call->owner.Get(), delay, call->realTime, [weak] { Run(weak); });
}

bool Start(Component& owner, std::string name, double delay, double interval, bool repeating,
           std::function<void()> function, bool realTime) {
    if (owner.IsDestroyed()) {
        Log::Error("timed call \"" + name + "\" asked of a destroyed component", owner.Owner());
        return false;
    }
    if (name.empty() || !function) {
        Log::Error("a timed call needs a name and a function", owner.Owner());
        return false;
    }
    auto call = std::make_shared<PendingCall>();
    call->name = std::move(name);
    call->owner = &owner;
    call->call = std::move(function);
    call->repeating = repeating;
    call->realTime = realTime;
    call->interval = interval;
    delay = std::max(0.0, delay);
    call->due = Now(realTime) + delay;
    // Scheduled before it is filed, because the table treats an entry whose handle is not pending
    // as ended and drops it.
    Schedule(call, delay);
    Table().Get().Add(owner, std::move(call));
    return true;
}

// Returns how many calls were cancelled, 0 without a runtime, a table or live calls. The match
// function must leave the table alone, since the loop walks the owner's list in place.
int CancelWhere(const Component& owner, const std::function<bool(const PendingCall&)>& match) {
    detail::RuntimeBound<TimedCallTable>& bound = Table();
    TimedCallTable* table = Runtime::Instance() ? bound.Find() : nullptr;
    if (!table) return 0;
    TimedCallTable::List* list = table->Of(owner);
    if (!list) return 0;
    int count = 0;
    for (const auto& call : *list) {
        if (!match(*call)) continue;
        call->handle.Cancel();
        ++count;
    }
    table->Of(owner);  // drops the cancelled entries
    return count;
}

}  // namespace

bool TimedCalls::Invoke(Component& owner, std::string name, float delaySeconds, std::function<void()> call,
                        bool realTime) {
    return Start(owner, std::move(name), delaySeconds, 0.0, false, std::move(call), realTime);
}

bool TimedCalls::InvokeRepeating(Component& owner, std::string name, float firstDelaySeconds,
                                 float intervalSeconds, std::function<void()> call, bool realTime) {
    // The negated comparison also refuses NaN, which a test for 0 or less would let through.
    if (!(intervalSeconds > 0.0f)) {
        Log::Error("repeating call \"" + name + "\" needs an interval above 0 seconds", owner.Owner());
        return false;
    }
    // Invoked at time 4 with a first delay of 1 and an interval of 0.5, the calls are due at 5,
    // 5.5 and 6.
    return Start(owner, std::move(name), firstDelaySeconds, intervalSeconds, true, std::move(call), realTime);
}

// Names need not be unique on a component: all its pending calls with this name are cancelled.
int TimedCalls::Cancel(const Component& owner, std::string_view name) {
    return CancelWhere(owner, [name](const PendingCall& call) { return call.name == name; });
}

int TimedCalls::CancelAll(const Component& owner) {
    return CancelWhere(owner, [](const PendingCall&) { return true; });
}

// Inside a repeating function its own name is still pending, as the next run is booked first; a
// one-shot call has already left the table.
bool TimedCalls::IsPending(const Component& owner, std::string_view name) {
    TimedCallTable* table = Runtime::Instance() ? Table().Find() : nullptr;
    TimedCallTable::List* list = table ? table->Of(owner) : nullptr;
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [name](const auto& call) { return call->name == name; });
}

bool TimedCalls::IsPending(const Component& owner) {
    TimedCallTable* table = Runtime::Instance() ? Table().Find() : nullptr;
    // Of returns null rather than an empty list, so the pointer alone answers the question.
    return table && table->Of(owner) != nullptr;
}

}  // namespace engine
