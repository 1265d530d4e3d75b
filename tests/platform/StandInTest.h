// Shared pieces of the stand-in tests: a headless harness on an exact frame step, a recorder of
// what answered on which frame, and the trace lines a stand-in wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "engine/testing/Harness.h"
#include "platform/Trace.h"

namespace platform::testing {

// An eighth of a second per frame: real-time delays in whole and half seconds land on exact frames.
inline constexpr double kStep = 0.125;

inline engine::testing::HarnessOptions StepOptions() {
    engine::testing::HarnessOptions options;
    options.step = kStep;
    return options;
}

// "what@frame" entries, the frame counted from the recorder's start (the frame of the call).
class Recorder {
public:
    Recorder() : start_(engine::Time::Frame()) {}
    void Restart() { start_ = engine::Time::Frame(); }
    void Note(const std::string& what) {
        seen_.push_back(what + "@" + std::to_string(engine::Time::Frame() - start_));
    }
    // A callable that notes `what` when called with any arguments.
    auto On(std::string what) {
        return [this, what](auto&&...) { Note(what); };
    }
    const std::vector<std::string>& Seen() const { return seen_; }
    void Clear() { seen_.clear(); }

private:
    int64_t start_;
    std::vector<std::string> seen_;
};

// The "call", "answer" or "note" names of a trace's lines, in order ("call:Initialize",
// "answer:Initialized").
inline std::vector<std::string> TraceNames(const Trace& trace) {
    std::vector<std::string> names;
    for (const engine::Json& line : Trace::ReadLines(trace.Path())) {
        for (const char* kind : {"call", "answer", "note"}) {
            if (line.contains(kind)) names.push_back(std::string(kind) + ":" + line[kind].get<std::string>());
        }
    }
    return names;
}

// The last `count` names of a trace (all of them when it has fewer).
inline std::vector<std::string> TraceTail(const Trace& trace, size_t count) {
    std::vector<std::string> names = TraceNames(trace);
    if (names.size() > count) names.erase(names.begin(), names.end() - static_cast<long>(count));
    return names;
}

// The lines of a trace with the given call, answer or note name.
inline std::vector<engine::Json> TraceLinesNamed(const Trace& trace, const std::string& name) {
    std::vector<engine::Json> found;
    for (const engine::Json& line : Trace::ReadLines(trace.Path())) {
        for (const char* kind : {"call", "answer", "note"}) {
            if (line.contains(kind) && line[kind] == name) found.push_back(line);
        }
    }
    return found;
}

}  // namespace platform::testing
