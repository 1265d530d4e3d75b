// Dbg: the call stack as text.
#include "foundation/Dbg.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/CallStack.h"

// Captures the whole stack once, then turns the chosen slice of frames into text, one line per
// frame.
std::string Dbg::GetCallStackInfo(int frame, int count) {
    // Element 0 is this function, as in the indices the callers pass.
    const std::vector<engine::StackFrame> stack = engine::CallStack::Capture();
    const int frames = static_cast<int>(stack.size());
    const int end = count == 0 ? frames : std::min(frame + count, frames);
    std::string text;
    text.reserve(512);
    // With frame 1, count 4 and ten frames captured, end is 5, so indices 2, 3 and 4 are written.
    // A negative frame starts at index 0.
    for (int i = std::max(frame + 1, 0); i < end; ++i) {
        const engine::StackFrame& at = stack[static_cast<size_t>(i)];
        std::string function = at.function;
        if (function.empty()) {
            char address[32];
            std::snprintf(address, sizeof address, "%#zx", static_cast<size_t>(at.address));
            function = address;
        }
        text += FoundationDetail::Compose("{0} (at {1}:{2})\n", function, at.file, at.line);
    }
    return text;
}
