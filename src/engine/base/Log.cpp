// The log's sink registry and the standard sinks.
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Object.h"

namespace engine {
namespace {

// Formats log lines and hands them to a shared list of sinks. Info, Warning and Error reduce the
// context object to its name and go through Log::Write, which passes one LogLine to the sinks in
// list order. The list starts with a stderr sink, and one mutex guards both changes to it and the
// writing. That mutex is not recursive, so a sink's Write must not log or change the list.
struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<StderrLogSink>()};
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

std::string FormatLine(const LogLine& line) {
    std::string text = "[";
    text += ToString(line.level);
    text += "] ";
    text += line.message;
    // Without a context the parentheses are left out: an error "disk full" gives "[E] disk full",
    // and with the context "Save" it gives "[E] disk full (Save)".
    if (!line.context.empty()) {
        text += " (";
        text += line.context;
        text += ")";
    }
    return text;
}

std::string_view ContextName(const Object* context) {
    return context ? std::string_view(context->Name()) : std::string_view();
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "I";
        case LogLevel::Warning: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

void StderrLogSink::Write(const LogLine& line) {
    std::string text = FormatLine(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// A failed open leaves file_ null; Write then drops its lines. Append mode keeps what earlier runs
// wrote.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Write(const LogLine& line) {
    if (!file_) return;
    std::string text = FormatLine(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

void CaptureLogSink::Write(const LogLine& line) {
    // A mutex of its own, since Lines, Count and Contains read the lines without the log's lock.
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

std::vector<LogLine> CaptureLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

size_t CaptureLogSink::Count(LogLevel level, std::string_view contains) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        // The default empty text is found in every message, so Count(level) alone counts all lines
        // of that level.
        return line.level == level && line.message.find(contains) != std::string::npos;
    }));
}

bool CaptureLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.message.find(text) != std::string::npos; });
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void Log::Info(std::string_view message, const Object* context) {
    Write(LogLevel::Info, message, ContextName(context));
}

void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, ContextName(context));
}

void Log::Error(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, ContextName(context));
}

void Log::Write(LogLevel level, std::string_view message, std::string_view contextName) {
    LogLine line{level, std::string(message), std::string(contextName)};
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    for (const auto& sink : registry.sinks) sink->Write(line);
}

void Log::SetSinks(std::vector<std::shared_ptr<LogSink>> sinks) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.sinks = std::move(sinks);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const LogSink* sink) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    // Compares addresses only and takes out every entry for the sink; if the list held the last
    // reference, the sink is destroyed here, under the lock.
    std::erase_if(registry.sinks, [&](const auto& s) { return s.get() == sink; });
}

std::vector<std::shared_ptr<LogSink>> Log::Sinks() {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    // The copied list shares its sinks with the log, so passing it to SetSinks later restores
    // them.
    return registry.sinks;
}

}  // namespace engine
