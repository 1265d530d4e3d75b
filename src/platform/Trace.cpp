// Appending trace lines to the data folder.
#include "platform/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/TextFile.h"

namespace platform {

// Builds one JSON object per call, answer or note and appends it as a line to a file whose path is
// fixed at construction. The three public methods differ only in the key that holds the name, and
// all go through Write. ReadLines turns such a file back into objects.
Trace::Trace(std::string sdk, std::string fileName)
    : sdk_(std::move(sdk)), path_(engine::DataFolder::Path() / std::move(fileName)) {}

void Trace::Call(std::string_view name, const engine::Json& fields) {
    Write("call", name, fields);
}

void Trace::Answer(std::string_view name, const engine::Json& fields) {
    Write("answer", name, fields);
}

void Trace::Note(std::string_view name, const engine::Json& fields) {
    Write("note", name, fields);
}

void Trace::Write(std::string_view kind, std::string_view name, const engine::Json& fields) {
    engine::Json line = engine::Json::object();
    line["t"] = engine::DeviceClock::Get().UtcNowMs();
    // Without a runtime the frame number is written as 0.
    line["frame"] = engine::Runtime::Instance() ? engine::Time::Frame() : 0;
    line["sdk"] = sdk_;
    line[std::string(kind)] = std::string(name);
    if (fields.is_object()) {
        // The line's own members come first and are never overwritten by a field of the same name.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // The three kind names are barred as well, so an answer line cannot also carry a
            // "call" member. Fields {"sdk": "x", "unit": "a"} add only "unit".
            if (!line.contains(it.key()) && it.key() != "call" && it.key() != "answer" && it.key() != "note")
                line[it.key()] = it.value();
        }
    }
    std::string text = engine::DumpJson(line);
    text += '\n';

    std::FILE* file = std::fopen(path_.c_str(), "ae");
    bool ok = file != nullptr;
    if (ok) {
        ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // fclose comes first in the expression so the file is closed even after a short write; it
        // also reports buffered data that could not be flushed.
        ok = (std::fclose(file) == 0) && ok;
    }
    if (!ok && !failureLogged_) {
        failureLogged_ = true;
        engine::Log::Error("cannot write the " + sdk_ + " trace " + path_.string() + ": " +
                           std::strerror(errno));
    }
}

std::vector<engine::Json> Trace::ReadLines(const std::filesystem::path& path) {
    std::vector<engine::Json> lines;
    auto text = engine::TextFile::Read(path);
    // An unreadable file gives an empty list, not an error.
    if (!text) return lines;
    std::istringstream stream(*text);
    std::string line;
    while (std::getline(stream, line)) {
        if (line.empty()) continue;
        // A line cut short by an interrupted write fails to parse and is skipped.
        if (auto parsed = engine::ParseJson(line); parsed && parsed->is_object())
            lines.push_back(std::move(*parsed));
    }
    return lines;
}

}  // namespace platform
