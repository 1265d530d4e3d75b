// DevDebug: developer assertions (they would pause an editor; the game has none, so they write
// nothing), coloured warning and error lines, the device log and the unhandled-exception line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "foundation/Compose.h"
#include "foundation/LogText.h"
#include "foundation/RunState.h"

namespace DevelopeCommon {

class DevDebug {
public:
    using Text = FoundationDetail::LogText;

    // The kinds of platform log message HandleException is told about.
    enum class LogType { Error, Assert, Warning, Log, Exception };

    // The developer log file's path, set for the run by SetupLogFile; nothing writes to it.
    struct LogFileSlot {
        std::optional<std::string> value;
    };
    static inline RunField<LogFileSlot> system_log_file;

    static void Assert(bool shouldbe, Text msg);
    template <class... Args>
    static void Assert(bool shouldbe, Text log_message_format, const Args&... /*args*/) {
        Assert(shouldbe, log_message_format);
    }
    static void Assert(bool p) { Assert(p, Text("")); }

    static void LogError(Text log) { engine::Log::Error(log.View()); }
    static void LogWarning(Text log) { engine::Log::Warning(log.View()); }
    // The formatted message wrapped in a red (errors) or magenta (warnings) rich-text colour tag.
    template <class... Args>
    requires(sizeof...(Args) > 0) static void LogError(Text log_message_format, const Args&... args) {
        engine::Log::Error(
            Colored("#ff0000ff", FoundationDetail::Compose(log_message_format.View(), args...)));
    }
    template <class... Args>
    requires(sizeof...(Args) > 0) static void LogWarning(Text log_message_format, const Args&... args) {
        engine::Log::Warning(
            Colored("#ff00ffff", FoundationDetail::Compose(log_message_format.View(), args...)));
    }
    // Developer chatter: written nowhere.
    template <class... Args>
    static void Log(Text /*log_message_format*/, const Args&... /*args*/) {}
    template <class... Args>
    static void LogColor(Text /*color*/, Text /*log_message_format*/, const Args&... /*args*/) {}
    // An information line: the device-log marker, then the formatted message.
    template <class... Args>
    static void LogDevice(Text log_message_format, const Args&... args) {
        engine::Log::Info(std::string(DeviceMarker) +
                          FoundationDetail::Compose(log_message_format.View(), args...));
    }

    // For the exception type only: "######## Unhandled Exception: " + condition + "\n" + stack_trace.
    static void HandleException(Text condition, Text stack_trace, LogType log_type);
    // Nothing is attached to the platform log.
    static void SetupUnhandledException() {}
    // The data folder's "log_output.log".
    static void SetupLogFile();

    static constexpr std::string_view DeviceMarker = "[DeviceLog] ";

private:
    static std::string Colored(std::string_view color, const std::string& text) {
        return "<color=" + std::string(color) + ">" + text + "</color>";
    }
};

}  // namespace DevelopeCommon
