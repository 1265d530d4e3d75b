// Dbg: the bracket tags of log lines ("[Time]", "[A][B][C]") and plain untagged log forwarders.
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
    // Assertions write nothing.
    template <class... Args>
    static void A(bool /*val*/, FoundationDetail::LogText /*str*/, const Args&... /*args*/) {}
};
