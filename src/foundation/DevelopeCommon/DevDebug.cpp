// Developer assertions and debug lines.
#include "foundation/DevelopeCommon/DevDebug.h"

#include "engine/base/DataFolder.h"

namespace DevelopeCommon {

void DevDebug::Assert(bool shouldbe, Text /*msg*/) {
    // A failed assertion would pause an editor; outside one it has no effect and writes nothing.
    (void)shouldbe;
}

void DevDebug::HandleException(Text condition, Text stack_trace, LogType log_type) {
    if (log_type != LogType::Exception) return;
    LogError("######## Unhandled Exception: " + std::string(condition.View()) + "\n" +
             std::string(stack_trace.View()));
}

void DevDebug::SetupLogFile() {
    system_log_file = engine::DataFolder::Path().string() + "/log_output.log";
}

}  // namespace DevelopeCommon
