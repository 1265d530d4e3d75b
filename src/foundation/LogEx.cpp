// The log front end's tags, switch and output.
#include "foundation/LogEx.h"

#include "engine/core/Object.h"
#include "foundation/LogSwitch.h"
#include "foundation/Port.h"

// An empty text still leaves the space after the bracket, as in "[UI] ", while `to` adds nothing
// at all.
std::string LogEx::Prefix(Log kind, Text addStr) {
    if (kind == Log::to) return std::string(addStr.View());
    return "[" + engine::ToString(kind) + "] " + std::string(addStr.View());
}

std::string LogEx::Prefix(const ILoggable& loggable, Text addStr) {
    return loggable.LogPrefix() + " " + std::string(addStr.View());
}

std::string LogEx::Prefix(Text prefix, Text addStr) {
    return Dbg::Prefix(prefix) + " " + std::string(addStr.View());
}

// A null context is tagged with the word "null", so the line is still written. Both cases go
// through the Text overload and get their tag from Dbg::Prefix.
std::string LogEx::ContextPrefix(const engine::Object* context, Text addStr) {
    return Prefix(context ? Text(context->Name()) : Text("null"), addStr);
}

void LogEx::I(const ILoggable& loggable, const std::function<std::string()>& makeStr) {
    // An empty callback gives an empty text, since calling an empty std::function would throw. The
    // LogOn switch is not consulted here.
    Emit(engine::LogLevel::Info, Prefix(loggable, makeStr ? makeStr() : std::string()), nullptr);
}

void LogEx::logI(const engine::Object* context, const std::function<std::string()>& makeStr) {
    // The callback's string is a temporary that the Text argument only views; it lives until this
    // whole statement ends, so the view stays valid while the prefix is built.
    Emit(engine::LogLevel::Info, ContextPrefix(context, makeStr ? makeStr() : std::string()), context);
}

bool LogEx::LogOn() {
    return Port<LogSwitch>::In().LogOn();
}

void LogEx::Emit(engine::LogLevel level, const std::string& line, const engine::Object* context) {
    // The line arrives complete, and the level only picks the engine call.
    switch (level) {
        case engine::LogLevel::Error:
            engine::Log::Error(line, context);
            break;
        case engine::LogLevel::Warning:
            engine::Log::Warning(line, context);
            break;
        case engine::LogLevel::Info:
            engine::Log::Info(line, context);
            break;
    }
}
