// The engine log: information, warning and error lines with an optional context object,
// written to pluggable sinks (stderr, a file in the data folder, a capture for tests).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

// One written line: the message as given and the name of the context object, if any.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    // Called under the log's lock, from whichever thread logged.
    virtual void Write(const LogLine& line) = 0;
};

// Writes "[W] message (context)" lines to standard error.
class StderrLogSink : public LogSink {
public:
    void Write(const LogLine& line) override;
};

// Appends lines to a file; the file is opened on construction and flushed after every line,
// so the log of a crashed run is complete up to the crash.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool IsOpen() const { return file_ != nullptr; }
    void Write(const LogLine& line) override;

private:
    std::FILE* file_ = nullptr;
};

// Keeps every line in memory so tests can assert exact texts.
class CaptureLogSink : public LogSink {
public:
    void Write(const LogLine& line) override;
    std::vector<LogLine> Lines() const;
    // Lines of the given level whose message contains the text.
    size_t Count(LogLevel level, std::string_view contains = {}) const;
    bool Contains(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, std::string_view contextName = {});

    // Replaces every sink. With no sink at all nothing is written.
    static void SetSinks(std::vector<std::shared_ptr<LogSink>> sinks);
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const LogSink* sink);
    static std::vector<std::shared_ptr<LogSink>> Sinks();
};

}  // namespace engine
