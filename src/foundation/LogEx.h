// LogEx: the game's log front end. Every line starts with a tag: a Log kind's name in brackets
// (none for `to`), an ILoggable's own prefix, or a context object's name. The text is used as a
// composite format only when values are given, so braces stay literal otherwise.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "foundation/Compose.h"
#include "foundation/Dbg.h"
#include "foundation/ILoggable.h"
#include "foundation/Log.h"
#include "foundation/LogText.h"

namespace engine {
class Object;
}

class LogEx {
public:
    using Text = FoundationDetail::LogText;

    // `to`: the text alone; else "[Kind] text". A value that is no member prints as its number.
    static std::string Prefix(Log kind, Text addStr);
    static std::string Prefix(const ILoggable& loggable, Text addStr);
    // Dbg::Prefix(prefix) + " " + text.
    static std::string Prefix(Text prefix, Text addStr);

    // --- by Log kind: E, W and L always; I only while the LogOn switch holds ---
    template <class... Args>
    static void E(Log kind, Text str, const Args&... args) {
        Write(engine::LogLevel::Error, Prefix(kind, str), nullptr, args...);
    }
    template <class... Args>
    static void W(Log kind, Text str, const Args&... args) {
        Write(engine::LogLevel::Warning, Prefix(kind, str), nullptr, args...);
    }
    template <class... Args>
    static void L(Log kind, Text str, const Args&... args) {
        Write(engine::LogLevel::Info, Prefix(kind, str), nullptr, args...);
    }
    template <class... Args>
    static void I(Log kind, Text str, const Args&... args) {
        if (!LogOn()) return;  // nothing is built while off
        Write(engine::LogLevel::Info, Prefix(kind, str), nullptr, args...);
    }

    // --- by ILoggable: always written ---
    template <class... Args>
    static void E(const ILoggable& loggable, Text str, const Args&... args) {
        Write(engine::LogLevel::Error, Prefix(loggable, str), nullptr, args...);
    }
    template <class... Args>
    static void W(const ILoggable& loggable, Text str, const Args&... args) {
        Write(engine::LogLevel::Warning, Prefix(loggable, str), nullptr, args...);
    }
    template <class... Args>
    static void L(const ILoggable& loggable, Text str, const Args&... args) {
        Write(engine::LogLevel::Info, Prefix(loggable, str), nullptr, args...);
    }
    template <class... Args>
    static void I(const ILoggable& loggable, Text str, const Args&... args) {
        Write(engine::LogLevel::Info, Prefix(loggable, str), nullptr, args...);
    }
    // The text is the callback's result, called at once, with no format step.
    static void I(const ILoggable& loggable, const std::function<std::string()>& makeStr);

    // --- by context object: tagged with its name, and the line carries the object ---
    template <class... Args>
    static void logE(const engine::Object* context, Text str, const Args&... args) {
        Write(engine::LogLevel::Error, ContextPrefix(context, str), context, args...);
    }
    template <class... Args>
    static void logW(const engine::Object* context, Text str, const Args&... args) {
        Write(engine::LogLevel::Warning, ContextPrefix(context, str), context, args...);
    }
    template <class... Args>
    static void logL(const engine::Object* context, Text str, const Args&... args) {
        Write(engine::LogLevel::Info, ContextPrefix(context, str), context, args...);
    }
    template <class... Args>
    static void logI(const engine::Object* context, Text str, const Args&... args) {
        Write(engine::LogLevel::Info, ContextPrefix(context, str), context, args...);
    }
    static void logI(const engine::Object* context, const std::function<std::string()>& makeStr);

    // Assertions write nothing.
    template <class... Args>
    static void A(Log /*kind*/, bool /*condition*/, Text /*str*/, const Args&... /*args*/) {}
    template <class... Args>
    static void A(const ILoggable& /*loggable*/, bool /*condition*/, Text /*str*/, const Args&... /*args*/) {}
    template <class... Args>
    static void logA(const engine::Object* /*context*/, bool /*condition*/, Text /*str*/,
                     const Args&... /*args*/) {}

    // The switch of the information lines by kind (the settings' LogOn), from Port<LogSwitch>:
    // on until the design data installs its switch.
    static bool LogOn();

private:
    static std::string ContextPrefix(const engine::Object* context, Text addStr);
    static void Emit(engine::LogLevel level, const std::string& line, const engine::Object* context);

    template <class... Args>
    static void Write(engine::LogLevel level, const std::string& line, const engine::Object* context,
                      const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            Emit(level, line, context);
        } else {
            Emit(level, FoundationDetail::Compose(line, args...), context);
        }
    }
};
