// PushMessages: the local stand-in of push messaging. Handlers for a new registration token and
// for a received message are registered and logged; the stand-in hands out a local token on a
// later frame (scripted), and messages arrive only through Deliver (a developer command). Traced
// to "push.jsonl".
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/io/Json.h"
#include "platform/Outcome.h"
#include "platform/Trace.h"

namespace platform {

struct PushMessage {
    std::string from;
    std::string title;
    std::string body;
    engine::Json data = engine::Json::object();
};

class PushMessages : public engine::Lifetime {
public:
    using TokenHandler = engine::Delegate<void(const std::string& token)>;
    using MessageHandler = engine::Delegate<void(const PushMessage&)>;

    PushMessages();
    PushMessages(const PushMessages&) = delete;
    PushMessages& operator=(const PushMessages&) = delete;

    // Registers the handlers (either may be empty); the token comes on a later frame when the
    // script lets it (a failure or no answer leaves the token handler uncalled).
    void Register(TokenHandler onToken, MessageHandler onMessage);
    void Unregister();
    bool IsRegistered() const { return registered_; }

    // Hands a message to the message handler on a later frame.
    void Deliver(PushMessage message);

    OutcomeScript<>& TokenScript() { return tokenScript_; }
    const Trace& GetTrace() const { return trace_; }

private:
    bool registered_ = false;
    uint64_t registration_ = 0;
    TokenHandler onToken_;
    MessageHandler onMessage_;
    OutcomeScript<> tokenScript_;
    Trace trace_;
};

}  // namespace platform
