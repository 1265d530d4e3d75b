// Dbg: the bracket tags of log lines ("[Time]", "[A][B][C]"), plain untagged log forwarders and
// the current call stack as text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "foundation/Compose.h"
#include "foundation/LogText.h"

class Dbg {
public:
    // "[" header "]" followed by "[" arg "]" for each further text, nothing between.
    template <class... Texts>
    static std::string Prefix(FoundationDetail::LogText header, const Texts&... args) {
        std::string tag = "[" + std::string(header.View()) + "]";
        ((tag += "[" + std::string(FoundationDetail::LogText(args).View()) + "]"), ...);
        return tag;
    }

    // Untagged lines; the text is a format only when values are given.
    template <class... Args>
    static void I(FoundationDetail::LogText str, const Args&... args) {
        engine::Log::Info(FoundationDetail::Compose(str.View(), args...));
    }
    static void I(const std::function<std::string()>& makeStr) {
        engine::Log::Info(makeStr ? makeStr() : std::string());
    }
    template <class... Args>
    static void L(FoundationDetail::LogText str, const Args&... args) {
        engine::Log::Info(FoundationDetail::Compose(str.View(), args...));
    }
    template <class... Args>
    static void W(FoundationDetail::LogText str, const Args&... args) {
        engine::Log::Warning(FoundationDetail::Compose(str.View(), args...));
    }
    template <class... Args>
    static void E(FoundationDetail::LogText str, const Args&... args) {
        engine::Log::Error(FoundationDetail::Compose(str.View(), args...));
    }
    // One line "function (at file:line)" for each frame of the current call stack from index
    // frame + 1 on (index 0 is this function, 1 its caller), up to frame + count frames or, with
    // count 0, to the bottom. The file is the module the code lies in, the line 0 where this build
    // has no line for it (see engine/base/CallStack.h).
    [[gnu::noinline]] static std::string GetCallStackInfo(int frame, int count);

    // Assertions write nothing.
    template <class... Args>
    static void A(bool /*val*/, FoundationDetail::LogText /*str*/, const Args&... /*args*/) {}
};
