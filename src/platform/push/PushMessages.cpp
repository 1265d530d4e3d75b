// The push-messaging stand-in.
#include "platform/push/PushMessages.h"

#include "engine/base/Log.h"
#include "platform/Later.h"

namespace platform {

// Keeps one pair of handlers and answers them through AnswerLater. Register takes the next
// scripted outcome for its token and Deliver schedules a message; both remember the registration
// number they were made under. When the answer comes due, a number that no longer matches, or a
// cleared registered_, keeps it from the handlers.
PushMessages::PushMessages() : trace_("push", "push.jsonl") {}

void PushMessages::Register(TokenHandler onToken, MessageHandler onMessage) {
    registered_ = true;
    // A second Register before the first token arrives raises this from 1 to 2: the first answer
    // then returns quietly, and only "local-push-token-2" can be handed out.
    const uint64_t registration = ++registration_;
    onToken_ = std::move(onToken);
    onMessage_ = std::move(onMessage);
    Outcome<> outcome = tokenScript_.Next();
    engine::Json fields = OutcomeFields(outcome);
    fields["tokenHandler"] = static_cast<bool>(onToken_);
    fields["messageHandler"] = static_cast<bool>(onMessage_);
    trace_.Call("Register", fields);
    engine::Log::Info("push messages: handlers registered");
    if (!outcome.Answers()) return;
    AnswerLater(*this, outcome.delaySeconds, [this, outcome, registration] {
        if (!registered_ || registration != registration_) return;
        // A failed token leaves registered_ set, so messages can still reach the message handler.
        if (outcome.Fails()) {
            trace_.Answer("TokenFailed", {{"reason", outcome.reason}});
            engine::Log::Warning("push messages: no token: " + outcome.reason);
            return;
        }
        std::string token = "local-push-token-" + std::to_string(registration);
        trace_.Answer("Token", {{"token", token}});
        engine::Log::Info("push messages: token received");
        onToken_(token);
    });
}

void PushMessages::Unregister() {
    registered_ = false;
    onToken_ = nullptr;
    onMessage_ = nullptr;
    trace_.Call("Unregister");
}

void PushMessages::Deliver(PushMessage message) {
    trace_.Call("Deliver", {{"from", message.from}, {"title", message.title}});
    // Taken at the time of the call: a message delivered before the first Register carries 0 and
    // is dropped, even if handlers are registered before the next frame.
    const uint64_t registration = registration_;
    AnswerLater(*this, 0, [this, message, registration] {
        if (!registered_ || registration != registration_) {
            trace_.Answer("MessageDropped", {{"reason", "no handler registered"}});
            return;
        }
        trace_.Answer("Message", {{"from", message.from}, {"title", message.title}});
        engine::Log::Info("push messages: message received from " + message.from);
        onMessage_(message);
    });
}

}  // namespace platform
