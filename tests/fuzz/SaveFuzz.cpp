// Fuzzes the save file's decoder and the store's fall-back reading over an in-memory folder: any
// bytes must decode to a status, the intact strings before any damage and a logged reason, and a
// file that is not whole must never be handed on as whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/SaveFileFormat.h"
#include "engine/io/SaveFileStore.h"
#include "engine/io/SaveReader.h"
#include "MemoryFileSystem.h"
#include "QuietLog.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// The bytes after the first line; empty when there is no line break.
std::string_view AfterHeader(std::string_view bytes) {
    const size_t end = bytes.find('\n');
    return end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
}

// What a decode must say of any bytes, checked against the writer's own encoding.
void CheckDecode(std::string_view bytes, const engine::SaveFileParse& parse) {
    Require(parse.whole == parse.problem.empty());
    if (!parse.headerValid) {
        Require(!parse.whole && parse.announced == 0 && parse.strings.empty());
        return;
    }
    Require(parse.strings.size() <= parse.announced);
    Require(bytes.substr(0, bytes.find(' ', 9) + 1) == "DVSAVE 1 " + std::to_string(parse.announced) + " ");
    // The strings kept are exactly the records at the front of the file, checksums and all.
    const std::string records(AfterHeader(engine::SaveFileFormat::Encode(parse.strings)));
    const std::string_view rest = AfterHeader(bytes);
    Require(rest.substr(0, records.size()) == records);
    if (parse.whole) {
        Require(parse.strings.size() == parse.announced);
        Require(engine::SaveFileFormat::Encode(parse.strings) == bytes);
    } else {
        Require(parse.strings.size() < parse.announced || rest.size() > records.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<engine::CaptureLogSink> log = QuietCapture();

    const engine::SaveFileParse parse = engine::SaveFileFormat::Decode(bytes);
    CheckDecode(bytes, parse);

    // The input is the save file; beside it no backup, a whole one or a cut copy of the input.
    fuzzsave::MemoryFileSystem folder;
    engine::SaveFileStore store("/save", folder);
    const std::string main = store.MainPath("UserData").string();
    const std::string backup = store.BackupPath("UserData").string();
    folder.files[main] = std::string(bytes);
    const std::vector<std::string> backupStrings = {"\"20210312 - 0001\"", "{\"gold\":12}"};
    switch (size % 3) {
        case 0: break;
        case 1: folder.files[backup] = engine::SaveFileFormat::Encode(backupStrings); break;
        default: folder.files[backup] = std::string(bytes.substr(0, size / 2)); break;
    }
    const engine::SaveFileParse backupParse =
        folder.files.count(backup) ? engine::SaveFileFormat::Decode(folder.files[backup]) : engine::SaveFileParse();

    engine::SaveReader reader = store.OpenReader("UserData");
    if (parse.whole) {
        Require(reader.State() == engine::SaveReadState::Whole);
        Require(reader.MainStatus() == engine::SaveStatus::Ok);
        Require(reader.Strings() == parse.strings);
    } else {
        // Never whole, always a logged reason, and only whole strings from one of the two files.
        Require(reader.State() != engine::SaveReadState::Whole);
        Require(reader.MainStatus() == engine::SaveStatus::Damaged);
        Require(log->Count(engine::LogLevel::Warning, "is damaged") >= 1);
        if (backupParse.whole) {
            Require(reader.State() == engine::SaveReadState::BackupUsed);
            Require(reader.Strings() == backupParse.strings);
        } else {
            Require(reader.State() == engine::SaveReadState::Partial);
            Require(reader.Strings() == (parse.strings.empty() ? backupParse.strings : parse.strings));
        }
        // The damaged file is kept aside byte for byte.
        std::string movedTo;
        Require(store.MoveAside("UserData", &movedTo) == engine::SaveStatus::Ok);
        Require(movedTo == "UserData.damaged-1");
        Require(folder.files.at((store.Folder() / movedTo).string()) == bytes);
        Require(!folder.Exists(main));
    }

    // Whatever was recovered writes back as a whole file that reads the same.
    const std::vector<std::string> recovered = reader.Strings();
    Require(store.Write("UserData", recovered) == engine::SaveStatus::Ok);
    engine::SaveReader again = store.OpenReader("UserData");
    Require(again.State() == engine::SaveReadState::Whole);
    Require(again.Strings() == recovered);
    std::string text;
    for (const std::string& expected : recovered) {
        Require(again.ReadString(text) == engine::SaveStatus::Ok && text == expected);
    }
    Require(again.ReadString(text) == engine::SaveStatus::EndOfData);
    return 0;
}
