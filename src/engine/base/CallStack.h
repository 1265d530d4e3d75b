// CallStack: the current thread's call stack as readable frames (function, file, line), for
// developer diagnostics. Linux only; elsewhere the capture is empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct StackFrame {
    uintptr_t address = 0;  // the return address in that frame
    std::string function;   // demangled; empty when the module carries no symbol for it
    std::string file;       // the module (executable or shared library) the code lies in
    int line = 0;           // 0: this build reads no line tables
};

class CallStack {
public:
    // The frames above the caller's: element 0 is the function that calls Capture, element 1 its
    // caller, and so on; `skip` drops that many more from the top. At most `maxFrames` are kept.
    // Functions the compiler inlined into their caller have no frame of their own.
    static std::vector<StackFrame> Capture(int skip = 0, int maxFrames = 128);
};

}  // namespace engine
