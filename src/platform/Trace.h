// Trace: the JSON-lines record a stand-in keeps of the calls made to it and the answers it gave,
// one object per line in a file of the player's data folder ("ads.jsonl", "store.jsonl", ...).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace platform {

class Trace {
public:
    // `sdk` names the stand-in in every line; `fileName` is a plain file name in the data folder,
    // resolved once here (tests point the data folder at a temporary one before building).
    Trace(std::string sdk, std::string fileName);

    // Appends {"t": UTC milliseconds of the device clock, "frame": n, "sdk": ..., "call": name,
    // ...fields}. A write that fails is logged (once per trace) and never thrown.
    void Call(std::string_view name, const engine::Json& fields = engine::Json::object());
    // The same with "answer" in place of "call": what the stand-in delivered back to the game.
    void Answer(std::string_view name, const engine::Json& fields = engine::Json::object());
    // The same with "note": what happened inside the stand-in (the player's choice on a screen, the
    // game's reply to a delivery).
    void Note(std::string_view name, const engine::Json& fields = engine::Json::object());

    const std::string& Sdk() const { return sdk_; }
    const std::filesystem::path& Path() const { return path_; }

    // Every line of a trace file that parses as a JSON object, in order (for tests and tools).
    static std::vector<engine::Json> ReadLines(const std::filesystem::path& path);

private:
    void Write(std::string_view kind, std::string_view name, const engine::Json& fields);

    std::string sdk_;
    std::filesystem::path path_;
    bool failureLogged_ = false;
};

}  // namespace platform
