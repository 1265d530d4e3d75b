// Scripted outcomes of the stand-ins: what the next call answers (success, a failure with its
// reason, no answer at all) and how many real seconds later. Tests queue them; an empty queue
// gives the script's default, which is success on the next frame.
#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/io/Json.h"

namespace platform {

enum class OutcomeKind { Succeed, Fail, Never };

const char* ToString(OutcomeKind kind);

template <class Reason = std::string>
struct Outcome {
    OutcomeKind kind = OutcomeKind::Succeed;
    Reason reason{};          // why it failed (Fail only)
    double delaySeconds = 0;  // real seconds before the answer; 0 answers on the next frame

    static Outcome Succeed(double delaySeconds = 0) { return {OutcomeKind::Succeed, Reason{}, delaySeconds}; }
    static Outcome Fail(Reason reason, double delaySeconds = 0) {
        return {OutcomeKind::Fail, std::move(reason), delaySeconds};
    }
    // The call is taken and never answered.
    static Outcome Never() { return {OutcomeKind::Never, Reason{}, 0}; }

    bool Succeeds() const { return kind == OutcomeKind::Succeed; }
    bool Fails() const { return kind == OutcomeKind::Fail; }
    bool Answers() const { return kind != OutcomeKind::Never; }
};

template <class Reason = std::string>
class OutcomeScript {
public:
    using Item = Outcome<Reason>;

    void Push(Item outcome) { queue_.push_back(std::move(outcome)); }
    void Push(std::initializer_list<Item> outcomes) {
        for (const Item& outcome : outcomes)
            queue_.push_back(outcome);
    }
    // The next queued outcome, or the default once the queue is empty.
    Item Next() {
        if (queue_.empty()) return default_;
        Item next = std::move(queue_.front());
        queue_.pop_front();
        return next;
    }
    // What calls answer once the queue is empty.
    void SetDefault(Item outcome) { default_ = std::move(outcome); }
    const Item& Default() const { return default_; }
    size_t Queued() const { return queue_.size(); }
    void Clear() { queue_.clear(); }

private:
    std::deque<Item> queue_;
    Item default_ = Item::Succeed();
};

// The outcome's kind and delay for a trace line.
template <class Reason>
engine::Json OutcomeFields(const Outcome<Reason>& outcome) {
    engine::Json fields = engine::Json::object();
    fields["outcome"] = ToString(outcome.kind);
    if (outcome.delaySeconds > 0) fields["delaySeconds"] = outcome.delaySeconds;
    return fields;
}

}  // namespace platform
