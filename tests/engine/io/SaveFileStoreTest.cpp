// The save-file store: round trips, fall-back reading of damaged files, and saves interrupted at
// every write, sync and rename.
#include "engine/io/SaveFileStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/io/SaveFileFormat.h"
#include "engine/io/SaveReader.h"
#include "engine/io/SaveWriter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// mkdtemp fills in the X's inside the string itself and creates the folder under a unique name, so
// runs at the same time never meet. A failure throws, which fails the test before it touches any
// file.
fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "deepvault-save-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    return made;
}

// The same tag and count always give the same texts, so tests rebuild the expected sequence
// instead of keeping it. Only sequences longer than three hold the empty string, at index 3. The
// raw newline inside each other text means that a reader can't find the strings by splitting at
// line ends.
std::vector<std::string> Sequence(const std::string& tag, int count) {
    std::vector<std::string> strings;
    for (int i = 0; i < count; ++i) {
        // JSON-like texts with the bytes a save holds: quotes, newlines, UTF-8, an empty string.
        strings.push_back(i == 3 ? std::string() : "{\"" + tag + "\":" + std::to_string(i) + ",\"t\":\"a\\nb\n\xea\xb0\x80\"}");
    }
    return strings;
}

// Reads from the reader's current position until the first status other than Ok, and drops that
// status. A second call on the same reader therefore gives nothing.
std::vector<std::string> ReadAllStrings(SaveReader& reader) {
    std::vector<std::string> out;
    std::string text;
    while (reader.ReadString(text) == SaveStatus::Ok) out.push_back(text);
    return out;
}
// Lets tests pass a temporary reader. Inside, the named parameter is an lvalue, so the call goes
// to the overload above and doesn't recurse.
std::vector<std::string> ReadAllStrings(SaveReader&& reader) { return ReadAllStrings(reader); }

// A file that can't be opened gives an empty string, not an error.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Writes past the store, so no backup is made and the damage stays exactly as given.
void SetFileBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Offset of the first byte of string `index` (0-based) inside the encoded file of `strings`.
size_t OffsetOfString(const std::vector<std::string>& strings, size_t index) {
    // Encoding again gives the same layout as the file, so offsets found here hold for the bytes
    // on disk. The index must be below the number of strings, as the loop has no other end.
    const std::string encoded = SaveFileFormat::Encode(strings);
    // Skips the header line.
    size_t position = encoded.find('\n') + 1;
    for (size_t i = 0;; ++i) {
        const size_t lineEnd = encoded.find('\n', position);
        if (i == index) return lineEnd + 1;
        // Each string has a line of its own before it and a newline after it. Its known size is
        // used to step over it, because a search for the newline would stop inside the text. With
        // the line ending at offset 30 and a string of 10 bytes, the next record starts at 42.
        position = lineEnd + 1 + strings[i].size() + 1;
    }
}

// Gives each test a unique folder and a capture sink. The earlier sinks are global state and come
// back in TearDown.
class SaveFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeTempFolder();
        log_ = std::make_shared<CaptureLogSink>();
        previous_ = Log::Sinks();
        Log::SetSinks({log_});
    }
    void TearDown() override {
        Log::SetSinks(previous_);
        std::error_code ignored;
        // The error code overload keeps a failed clean-up from throwing out of TearDown.
        fs::remove_all(folder_, ignored);
    }

    fs::path folder_;
    std::shared_ptr<CaptureLogSink> log_;
    std::vector<std::shared_ptr<LogSink>> previous_;
};

TEST_F(SaveFileStoreTest, WritesAndReadsTheSequenceInOrderAndFailsPastTheEnd) {
    SaveFileStore store(folder_);
    EXPECT_FALSE(store.Exists("UserData"));
    const auto strings = Sequence("a", 20);
    SaveWriter writer = store.OpenWriter("UserData");
    for (const auto& text : strings) writer.WriteString(text);
    ASSERT_EQ(writer.Save(), SaveStatus::Ok);
    writer.Close();
    // Closing ends the writer for good: a later save is refused with a status of its own.
    EXPECT_EQ(writer.Save(), SaveStatus::NotOpen);
    EXPECT_TRUE(store.Exists("UserData"));

    SaveReader reader = store.OpenReader("UserData");
    EXPECT_EQ(reader.State(), SaveReadState::Whole);
    EXPECT_EQ(reader.MainStatus(), SaveStatus::Ok);
    EXPECT_EQ(ReadAllStrings(reader), strings);
    // A failed read must leave the caller's string as it was.
    std::string text = "unchanged";
    EXPECT_EQ(reader.ReadString(text), SaveStatus::EndOfData);
    EXPECT_EQ(text, "unchanged");
    reader.Close();
    // A closed reader is told apart from one that has run out of strings.
    EXPECT_EQ(reader.ReadString(text), SaveStatus::NotOpen);

    // A save replaces the whole sequence: a shorter one leaves nothing of the longer one behind.
    ASSERT_EQ(store.Write("UserData", Sequence("b", 2)), SaveStatus::Ok);
    SaveReader again = store.OpenReader("UserData");
    EXPECT_EQ(ReadAllStrings(again), Sequence("b", 2));
    // An empty sequence is a whole file too.
    ASSERT_EQ(store.Write("UserData", {}), SaveStatus::Ok);
    // Whole with a count of zero differs from Absent, so a caller can tell an empty save from no
    // save.
    EXPECT_EQ(store.OpenReader("UserData").State(), SaveReadState::Whole);
    EXPECT_EQ(store.OpenReader("UserData").Count(), 0u);
}

TEST_F(SaveFileStoreTest, KeepsThePreviousWholeFileAsBackup) {
    SaveFileStore store(folder_);
    ASSERT_EQ(store.Write("UserData", Sequence("old", 5)), SaveStatus::Ok);
    // The first save has no earlier file to keep, so the backup appears only with the second.
    EXPECT_EQ(store.OpenBackupReader("UserData").State(), SaveReadState::Absent);
    ASSERT_EQ(store.Write("UserData", Sequence("new", 5)), SaveStatus::Ok);
    SaveReader backup = store.OpenBackupReader("UserData");
    // The state tells where the strings came from, so even an undamaged backup reads as
    // BackupUsed, not Whole.
    EXPECT_EQ(backup.State(), SaveReadState::BackupUsed);
    EXPECT_EQ(ReadAllStrings(backup), Sequence("old", 5));
    // No temporary file is left behind.
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_TRUE(entry.path().filename() == "UserData" || entry.path().filename() == "UserData.bak")
            << entry.path();
}

TEST_F(SaveFileStoreTest, MissingFileReadsAsAbsent) {
    SaveFileStore store(folder_);
    SaveReader reader = store.OpenReader("UserData");
    EXPECT_EQ(reader.State(), SaveReadState::Absent);
    EXPECT_EQ(reader.MainStatus(), SaveStatus::NotFound);
    std::string text;
    // An absent file still gives an open reader, one without strings, so the status is EndOfData
    // and not NotOpen.
    EXPECT_EQ(reader.ReadString(text), SaveStatus::EndOfData);
}

TEST_F(SaveFileStoreTest, MissingMainFileFallsBackToTheBackup) {
    SaveFileStore store(folder_);
    ASSERT_EQ(store.Write("UserData", Sequence("old", 4)), SaveStatus::Ok);
    ASSERT_EQ(store.Write("UserData", Sequence("new", 4)), SaveStatus::Ok);
    fs::remove(folder_ / "UserData");
    // A backup alone counts as an existing save, since its strings can still be read.
    EXPECT_TRUE(store.Exists("UserData"));
    SaveReader reader = store.OpenReader("UserData");
    EXPECT_EQ(reader.State(), SaveReadState::BackupUsed);
    // The main status keeps the reason for the fall-back: NotFound here, Damaged when the file is
    // there but broken.
    EXPECT_EQ(reader.MainStatus(), SaveStatus::NotFound);
    EXPECT_EQ(ReadAllStrings(reader), Sequence("old", 4));
}

// A damaged save file, described by what is done to its bytes, and how many strings stay intact.
struct Damage {
    // Used as the trace text and as the name of the case's own folder.
    const char* name;
    // Takes the bytes of a good file and the strings in it, which are needed to find offsets, and
    // returns the bytes to put in its place.
    std::function<std::string(const std::string& bytes, const std::vector<std::string>& strings)> apply;
    // Number of leading strings that must be recovered when the backup is damaged too. Zero means
    // that the save file yields nothing and the backup's prefix is used.
    size_t intactPrefix;
};

// The counts assume sequences of 20 strings. A cut inside string 15 leaves 14. Losing only the
// last newline costs string 20, though all its text is there, so 19 remain. A stray byte at the
// end leaves all 20 readable, yet the file still counts as damaged.
std::vector<Damage> Damages() {
    return {
        {"empty file", [](const std::string&, const auto&) { return std::string(); }, 0},
        {"cut inside string 15",
         [](const std::string& bytes, const auto& strings) { return bytes.substr(0, OffsetOfString(strings, 14) + 5); },
         14},
        {"cut after the header", [](const std::string& bytes, const auto&) { return bytes.substr(0, bytes.find('\n') + 1); },
         0},
        {"cut before the last newline", [](const std::string& bytes, const auto&) { return bytes.substr(0, bytes.size() - 1); },
         19},
        {"flipped byte in string 8",
         [](const std::string& bytes, const auto& strings) {
             std::string out = bytes;
             // Index 7 is the eighth string, so seven stay intact before it. Offset 2 is the first
             // letter of the tag, which turns from n to N. The length stays the same and the text
             // still looks valid, so only a check on the content can notice.
             out[OffsetOfString(strings, 7) + 2] ^= 0x20;
             return out;
         },
         7},
        {"flipped byte in the header count",
         [](const std::string& bytes, const auto&) {
             std::string out = bytes;
             // All the strings are still in the file, but with a header that can't be relied on
             // none of them is given out.
             out[9] ^= 0x01;  // "DVSAVE 1 2" -> "DVSAVE 1 3"
             return out;
         },
         0},
        {"stray bytes after the last string", [](const std::string& bytes, const auto&) { return bytes + "x"; }, 20},
        {"garbage", [](const std::string&, const auto&) { return std::string("\x00\x01garbage\n", 10); }, 0},
    };
}

TEST_F(SaveFileStoreTest, DamagedFileFallsBackToAWholeBackupElseGivesTheIntactPrefix) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        // A folder for each case keeps the backup of one from serving the next.
        const fs::path folder = folder_ / damage.name;
        fs::create_directories(folder);
        SaveFileStore store(folder);
        const auto older = Sequence("old", 20);
        const auto newer = Sequence("new", 20);
        ASSERT_EQ(store.Write("UserData", older), SaveStatus::Ok);
        // The second save moves the older sequence into the backup, so the two files differ and
        // the result shows which one was read.
        ASSERT_EQ(store.Write("UserData", newer), SaveStatus::Ok);
        const fs::path main = folder / "UserData";
        SetFileBytes(main, damage.apply(FileBytes(main), newer));

        SaveReader reader = store.OpenReader("UserData");
        EXPECT_EQ(reader.State(), SaveReadState::BackupUsed);
        EXPECT_EQ(reader.MainStatus(), SaveStatus::Damaged);
        EXPECT_EQ(ReadAllStrings(reader), older);

        // With the backup damaged too, the save file's intact strings come back.
        const fs::path backup = folder / "UserData.bak";
        // Cuts three bytes into the backup's second string, which leaves exactly one intact.
        SetFileBytes(backup, FileBytes(backup).substr(0, OffsetOfString(older, 1) + 3));
        SaveReader partial = store.OpenReader("UserData");
        EXPECT_EQ(partial.State(), SaveReadState::Partial);
        const std::vector<std::string> prefix(newer.begin(), newer.begin() + static_cast<std::ptrdiff_t>(damage.intactPrefix));
        // In the cases with a prefix, the save file's newer strings are used, not the single
        // string left in the backup.
        if (damage.intactPrefix > 0) {
            EXPECT_EQ(ReadAllStrings(partial), prefix);
        } else {
            // Nothing intact in the save file: the backup's own intact prefix (its first string here).
            EXPECT_EQ(ReadAllStrings(partial), std::vector<std::string>(older.begin(), older.begin() + 1));
        }
    }
}

TEST_F(SaveFileStoreTest, DamagedFileNeverReplacesAWholeBackup) {
    SaveFileStore store(folder_);
    ASSERT_EQ(store.Write("UserData", Sequence("old", 3)), SaveStatus::Ok);
    ASSERT_EQ(store.Write("UserData", Sequence("mid", 3)), SaveStatus::Ok);
    // At this point the backup holds "old" and the save file "mid". The next save would normally
    // turn the save file into the backup, and doing so here would destroy the only whole copy.
    SetFileBytes(folder_ / "UserData", "damaged");
    ASSERT_EQ(store.Write("UserData", Sequence("new", 3)), SaveStatus::Ok);
    EXPECT_EQ(ReadAllStrings(store.OpenReader("UserData")), Sequence("new", 3));
    SaveReader backup = store.OpenBackupReader("UserData");
    // The backup is still "old"; "mid" was lost with the damage.
    EXPECT_EQ(ReadAllStrings(backup), Sequence("old", 3));
}

TEST_F(SaveFileStoreTest, MovesADamagedFileAsideWithoutDeletingIt) {
    SaveFileStore store(folder_);
    ASSERT_EQ(store.Write("UserData", Sequence("old", 3)), SaveStatus::Ok);
    SetFileBytes(folder_ / "UserData", "damaged once");
    std::string movedTo;
    ASSERT_EQ(store.MoveAside("UserData", &movedTo), SaveStatus::Ok);
    // The new name is handed back relative to the store's folder, with the first free number.
    EXPECT_EQ(movedTo, "UserData.damaged-1");
    EXPECT_EQ(FileBytes(folder_ / movedTo), "damaged once");
    EXPECT_FALSE(fs::exists(folder_ / "UserData"));

    SetFileBytes(folder_ / "UserData", "damaged twice");
    ASSERT_EQ(store.MoveAside("UserData", &movedTo), SaveStatus::Ok);
    // Number 1 is taken, so the second file gets number 2 and the first keeps its bytes.
    EXPECT_EQ(movedTo, "UserData.damaged-2");
    EXPECT_EQ(FileBytes(folder_ / "UserData.damaged-1"), "damaged once");
    // The previous call moved the file away, so there is nothing left to move. The output argument
    // may be omitted.
    EXPECT_EQ(store.MoveAside("UserData"), SaveStatus::NotFound);
    EXPECT_TRUE(log_->Contains("UserData.damaged-2"));
}

TEST_F(SaveFileStoreTest, RemoveDeletesTheFileAndItsBackup) {
    SaveFileStore store(folder_);
    ASSERT_EQ(store.Write("UserData", Sequence("a", 2)), SaveStatus::Ok);
    ASSERT_EQ(store.Write("UserData", Sequence("b", 2)), SaveStatus::Ok);
    EXPECT_EQ(store.Remove("UserData"), SaveStatus::Ok);
    EXPECT_FALSE(store.Exists("UserData"));
    // Absent, not BackupUsed, shows that the backup went too.
    EXPECT_EQ(store.OpenReader("UserData").State(), SaveReadState::Absent);
    // Removing what is already gone counts as success.
    EXPECT_EQ(store.Remove("UserData"), SaveStatus::Ok);
}

TEST_F(SaveFileStoreTest, RefusesNamesThatAreNotPlainFileNames) {
    // The store sits one level down, so that a name such as ../UserData would land in the outer
    // folder, where the entry count at the end would show it.
    SaveFileStore store(folder_ / "inner");
    fs::create_directories(folder_ / "inner");
    const std::string tooLong(101, 'a');
    // Besides paths and hidden names, the list has the endings .tmp, .bak and .damaged-1, which
    // the store uses for its own files; a save with such a name could collide with them. The name
    // with a NUL has an explicit length of 5, because a C string function would see only "nul".
    for (const std::string& name : {std::string(), std::string(".."), std::string("."), std::string("../UserData"),
                                   std::string("a/b"), std::string("/etc/passwd"), std::string(".hidden"),
                                   std::string("UserData.tmp"), std::string("UserData.bak"), std::string("x.damaged-1"),
                                   std::string("a\\b"), std::string("nul\0x", 5), tooLong}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SaveFileStore::IsValidName(name));
        EXPECT_EQ(store.Write(name, {"x"}), SaveStatus::BadName);
        // OpenReader returns a reader, not a status, so the refusal is found in its main status.
        EXPECT_EQ(store.OpenReader(name).MainStatus(), SaveStatus::BadName);
        EXPECT_EQ(store.Remove(name), SaveStatus::BadName);
        EXPECT_EQ(store.MoveAside(name), SaveStatus::BadName);
        EXPECT_FALSE(store.Exists(name));
    }
    EXPECT_TRUE(SaveFileStore::IsValidName("UserData"));
    // Spaces, dashes, digits and dots inside the name are accepted.
    EXPECT_TRUE(SaveFileStore::IsValidName("User Data-2.v1"));
    // Nothing was written outside the store's folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(SaveFileStoreTest, InDataFolderUsesThePlayersDataFolder) {
    DataFolder::SetOverride(folder_);
    const SaveFileStore store = SaveFileStore::InDataFolder();
    // The override is dropped before the check, so the store must have settled its folder when it
    // was made.
    DataFolder::SetOverride(std::nullopt);
    EXPECT_EQ(store.Folder(), folder_);
}

// ----------------------------------------------------------------------------------------------
// Saves interrupted at every file-system call.

// The real file system, with a crash injected at the n-th call: that call does part of its work
// (a write puts down half its bytes), and every later call fails as if the process had died.
// With power loss, file data written since the file's last sync is lost as well.
class CrashingFileSystem : public SaveFileSystem {
public:
    // Calls are counted from 1. A number above the calls a save makes never triggers the crash,
    // which is how the test loop notices that it has tried them all.
    CrashingFileSystem(int crashAt, bool powerLoss) : crashAt_(crashAt), powerLoss_(powerLoss) {}

    int Calls() const { return calls_; }
    bool Crashed() const { return crashed_; }

    Handle Create(const Path& path, std::error_code& error) override {
        if (Fails(error)) return -1;
        const Handle file = real_.Create(path, error);
        if (file >= 0) {
            // Write and Sync get only the handle, so the path is remembered here to find the
            // file's byte counts.
            handles_[file] = path;
            files_[path] = {0, 0};
        }
        return file;
    }
    size_t Write(Handle file, const char* data, size_t size, std::error_code& error) override {
        // The comma sets the error first and then returns zero bytes written.
        if (crashed_) return Failed(error), 0;
        // Counts for itself instead of using Fails, because the crashing write has to put down
        // part of its data first.
        if (++calls_ == crashAt_) {
            const size_t written = real_.Write(file, data, size / 2, error);
            // The half is recorded before Crash runs, so power loss sees those bytes as unsynced
            // and cuts them off. Of 101 bytes, 50 are written.
            files_[handles_[file]].written += written;
            Crash();
            return Failed(error), 0;
        }
        const size_t written = real_.Write(file, data, size, error);
        files_[handles_[file]].written += written;
        return written;
    }
    bool Sync(Handle file, std::error_code& error) override {
        if (Fails(error)) return false;
        FileState& state = files_[handles_[file]];
        if (!real_.Sync(file, error)) return false;
        // Set only after the real sync succeeds; from then on everything written so far survives
        // power loss.
        state.synced = state.written;
        return true;
    }
    bool Close(Handle file, std::error_code& error) override {
        // Forgotten whether or not the close fails, since the descriptor is released either way
        // and its number can be given out again.
        handles_.erase(file);
        if (Fails(error)) {
            // The descriptor is released even in a crash, as the kernel would.
            std::error_code ignored;
            real_.Close(file, ignored);
            return false;
        }
        return real_.Close(file, error);
    }
    bool Rename(const Path& from, const Path& to, std::error_code& error) override {
        if (Fails(error)) return false;
        if (!real_.Rename(from, to, error)) return false;
        // The byte counts follow the file to its new name, so a power loss after the rename cuts
        // the right file. A source without counts, such as a fresh link, instead clears those of
        // the file it replaces, which no longer describe what is there.
        if (auto it = files_.find(from); it != files_.end()) {
            files_[to] = it->second;
            files_.erase(from);
        } else {
            files_.erase(to);
        }
        return true;
    }
    bool Link(const Path& existing, const Path& alias, std::error_code& error) override {
        if (Fails(error)) return false;
        return real_.Link(existing, alias, error);
    }
    bool Remove(const Path& path, std::error_code& error) override {
        if (Fails(error)) return false;
        files_.erase(path);
        return real_.Remove(path, error);
    }
    // A crash here comes when the renames are already done, so a save can report failure although
    // the new file is in place.
    bool SyncFolder(const Path& folder, std::error_code& error) override {
        if (Fails(error)) return false;
        return real_.SyncFolder(folder, error);
    }
    // Reading changes nothing on disk, so it is not counted as a crash point, but it does fail
    // once the crash has happened.
    std::optional<std::string> ReadAll(const Path& path, std::error_code& error) override {
        if (crashed_) return Failed(error), std::nullopt;
        return real_.ReadAll(path, error);
    }
    // Still answers truthfully after the crash, as it has no way to report an error.
    bool Exists(const Path& path) override { return real_.Exists(path); }

private:
    struct FileState {
        size_t written;
        size_t synced;
    };
    static void Failed(std::error_code& error) { error = std::make_error_code(std::errc::io_error); }
    // Counts one call and tells whether it must fail. With a crash at call 3, calls 1 and 2 go
    // through, the third crashes, and each later one fails without being counted.
    bool Fails(std::error_code& error) {
        if (crashed_ || ++calls_ == crashAt_) {
            Crash();
            Failed(error);
            return true;
        }
        return false;
    }
    void Crash() {
        // The failing calls that follow come through here too, and the loss must happen only once,
        // at the moment of the crash.
        if (crashed_) return;
        crashed_ = true;
        if (!powerLoss_) return;
        for (const auto& [path, state] : files_) {
            // A file with 400 bytes written and none synced is cut to 0; a fully synced one is
            // left alone. Only file data is lost in this model: creations, links and renames
            // already made stay.
            if (state.synced < state.written) {
                std::error_code ignored;
                fs::resize_file(path, state.synced, ignored);
            }
        }
    }

    PosixSaveFileSystem real_;
    int crashAt_;
    bool powerLoss_;
    int calls_ = 0;
    bool crashed_ = false;
    std::map<int, Path> handles_;
    // Keyed by the file's present path, and holds only files created through this object; those
    // saved earlier by a plain store are unknown here and never cut.
    std::map<Path, FileState> files_;
};

struct StartState {
    const char* name;
    int savesBefore;  // whole saves made before the interrupted one (0: no file yet)
};

// googletest finds this by argument lookup and prints the name in its messages; otherwise it would
// dump the bytes of the struct.
void PrintTo(const StartState& start, std::ostream* out) { *out << start.name; }

// Adds the starting state as a parameter while keeping the folder and log handling of the base
// fixture.
class SaveFileStoreCrashTest : public SaveFileStoreTest, public ::testing::WithParamInterface<StartState> {};

TEST_P(SaveFileStoreCrashTest, AnInterruptedSaveLeavesTheOldSequenceOrTheNewOneWhole) {
    const StartState start = GetParam();
    const auto older = Sequence("old", 20);
    const auto newer = Sequence("new", 20);
    for (const bool powerLoss : {false, true}) {
        int points = 0;
        // Moves the crash one call further each round, until a save gets through without reaching
        // it. This hits every counted call without a fixed list of them.
        for (int crashAt = 1;; ++crashAt) {
            SCOPED_TRACE(std::string(powerLoss ? "power loss" : "crash") + " at call " + std::to_string(crashAt));
            // A new folder each round, such as "1-3" for power loss at call 3, so leftovers of one
            // crash don't affect the next.
            const fs::path folder = folder_ / (std::to_string(powerLoss) + "-" + std::to_string(crashAt));
            fs::create_directories(folder);
            SaveFileStore plain(folder);
            // The last save before the crash writes the sequence that is checked. With two saves,
            // the first leaves a different one in the backup, so reading the backup by mistake
            // would be noticed.
            for (int i = 0; i < start.savesBefore; ++i)
                ASSERT_EQ(plain.Write("UserData", i + 1 == start.savesBefore ? older : Sequence("older", 20)),
                          SaveStatus::Ok);

            CrashingFileSystem crashing(crashAt, powerLoss);
            SaveFileStore store(folder, crashing);
            const SaveStatus status = store.Write("UserData", newer);
            if (!crashing.Crashed()) {
                EXPECT_EQ(status, SaveStatus::Ok);
                // The crash number was one past the last call, so a save that gets through in
                // round 10 has nine crash points.
                points = crashAt - 1;
                break;
            }
            EXPECT_EQ(status, SaveStatus::IoError);

            // The plain store works on the real file system, as a restarted program would.
            SaveReader reader = plain.OpenReader("UserData");
            const SaveReadState state = reader.State();
            const auto strings = ReadAllStrings(reader);
            // Without an earlier save, no file at all is the old state.
            if (start.savesBefore == 0 && state == SaveReadState::Absent) {
                EXPECT_TRUE(strings.empty());
            } else {
                // Whole, not BackupUsed: at no point may the save file be missing or broken, even
                // with a good backup beside it.
                EXPECT_EQ(state, SaveReadState::Whole);
                // Both are right, because the crash may come before or after the rename that puts
                // the new file in place.
                EXPECT_TRUE(strings == older || strings == newer) << "read " << strings.size() << " strings";
                if (start.savesBefore == 0) {
                    EXPECT_EQ(strings, newer);
                }
            }
            // The next save after the crash goes through and leaves the new sequence.
            ASSERT_EQ(plain.Write("UserData", newer), SaveStatus::Ok);
            SaveReader after = plain.OpenReader("UserData");
            EXPECT_EQ(ReadAllStrings(after), newer);
            // Ends the otherwise endless loop if a save never gets through.
            ASSERT_LT(crashAt, 100) << "the save never completes";
        }
        // create, write, sync, close, [read, remove, link, rename], rename, sync folder
        EXPECT_GE(points, start.savesBefore == 0 ? 5 : 8);
    }
}

TEST_F(SaveFileStoreTest, RefusedWriteReportsAnErrorLogsItAndKeepsTheOldFile) {
    SaveFileStore plain(folder_);
    ASSERT_EQ(plain.Write("UserData", Sequence("old", 2)), SaveStatus::Ok);
    // The first call is the creation of the temporary file, so the save is refused before anything
    // is written.
    CrashingFileSystem refusing(1, false);
    SaveFileStore store(folder_, refusing);
    EXPECT_EQ(store.Write("UserData", Sequence("new", 2)), SaveStatus::IoError);
    EXPECT_EQ(ReadAllStrings(plain.OpenReader("UserData")), Sequence("old", 2));
    // Exactly one line: the failure is logged once, with the name of the save and the step that
    // failed.
    EXPECT_EQ(log_->Count(LogLevel::Error, "[UserData] cannot create UserData.tmp"), 1u);
    // The content itself never reaches the log.
    for (const LogLine& line : log_->Lines()) EXPECT_EQ(line.message.find("\"new\""), std::string::npos);
}

// Runs the crash test from each starting state. The names become part of the test names, where
// googletest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(StartStates, SaveFileStoreCrashTest,
                         ::testing::Values(StartState{"NoFile", 0}, StartState{"OneFile", 1},
                                           StartState{"FileAndBackup", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
