// The crash-safe save-file store: write order, fall-back reading and moving damaged files aside.
#include "engine/io/SaveFileStore.h"

#include <exception>

#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/io/SaveFileFormat.h"
#include "engine/io/SaveReader.h"
#include "engine/io/SaveWriter.h"

namespace engine {
namespace {

// Keeps each save as a main file with a backup beside it, and reaches the disk only through the
// injected SaveFileSystem. Writing goes through a temporary file: WriteWhole fills and syncs it,
// ReadFile checks the current main file, Backup preserves that file if it is whole, and a rename
// then puts the new one in place. Reading runs the other way, from the main file to the backup to
// whatever strings survive. The order of these steps is what protects the data, so a step must not
// be moved without working out what a crash between its neighbours leaves behind.
constexpr size_t kMaxNameLength = 100;
constexpr int kMaxAsideCopies = 999;
// "<name>.bak.tmp" needs no entry of its own because it ends in ".tmp".
const char* const kOwnSuffixes[] = {".tmp", ".bak"};

std::string Describe(const std::error_code& error) { return error.message(); }

void LogFailure(const std::string& name, const std::string& what, const std::error_code& error) {
    Log::Error("[" + name + "] " + what + ": " + Describe(error));
}

}  // namespace

const char* ToString(SaveStatus status) {
    switch (status) {
        case SaveStatus::Ok: return "Ok";
        case SaveStatus::NotFound: return "NotFound";
        case SaveStatus::EndOfData: return "EndOfData";
        case SaveStatus::Damaged: return "Damaged";
        case SaveStatus::IoError: return "IoError";
        case SaveStatus::BadName: return "BadName";
        case SaveStatus::NotOpen: return "NotOpen";
    }
    return "?";
}

const char* ToString(SaveReadState state) {
    switch (state) {
        case SaveReadState::Whole: return "Whole";
        case SaveReadState::BackupUsed: return "BackupUsed";
        case SaveReadState::Partial: return "Partial";
        case SaveReadState::Absent: return "Absent";
    }
    return "?";
}

// One file as found on disk.
struct SaveFileStore::FileRead {
    SaveStatus status = SaveStatus::NotFound;  // Ok (whole), NotFound, Damaged or IoError
    // The raw bytes, kept after decoding because Backup writes them out as a copy when no hard
    // link can be made.
    std::string content;
    SaveFileParse parse;
};

SaveFileStore::SaveFileStore(Path folder, SaveFileSystem& fileSystem)
    : folder_(std::move(folder)), fileSystem_(&fileSystem) {}

SaveFileStore SaveFileStore::InDataFolder() { return SaveFileStore(DataFolder::Path()); }

// With no '/' allowed and no leading '.', a name is a single path component and can't be "..". The
// suffix rules keep saves apart: a save called "slot.bak" would share its file with the backup of
// "slot". The longest name the store derives is 100 characters plus ".damaged-999", 112 in all.
bool SaveFileStore::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.' || name.front() == ' ') return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.' || c == ' ';
        if (!plain) return false;
    }
    for (const char* suffix : kOwnSuffixes) {
        const std::string_view own(suffix);
        if (name.size() >= own.size() && name.substr(name.size() - own.size()) == own) return false;
    }
    // Refused anywhere in the name, so that no save can take the place of a copy MoveAside has
    // kept.
    return name.find(".damaged-") == std::string_view::npos;
}

SaveFileStore::Path SaveFileStore::MainPath(std::string_view name) const { return folder_ / std::string(name); }

SaveFileStore::Path SaveFileStore::BackupPath(std::string_view name) const {
    return folder_ / (std::string(name) + ".bak");
}

bool SaveFileStore::Exists(std::string_view name) const {
    if (!IsValidName(name)) return false;
    return fileSystem_->Exists(MainPath(name)) || fileSystem_->Exists(BackupPath(name));
}

SaveStatus SaveFileStore::Remove(std::string_view name) const {
    if (!IsValidName(name)) {
        Log::Error("Save file name refused: not a plain file name");
        return SaveStatus::BadName;
    }
    const std::string text(name);
    SaveStatus status = SaveStatus::Ok;
    // A failure does not end the loop, so the remaining files are still deleted and each failure
    // is logged. Files that are already missing count as removed.
    for (const Path& path : {MainPath(name), BackupPath(name), folder_ / (text + ".tmp"), folder_ / (text + ".bak.tmp")}) {
        std::error_code error;
        if (!fileSystem_->Remove(path, error)) {
            LogFailure(text, "cannot remove " + path.filename().string(), error);
            status = SaveStatus::IoError;
        }
    }
    std::error_code error;
    // Without the folder sync a power cut could bring the deleted names back. It is skipped when a
    // removal failed, as the result is IoError already.
    if (status == SaveStatus::Ok && !fileSystem_->SyncFolder(folder_, error)) {
        LogFailure(text, "cannot sync the save folder", error);
        status = SaveStatus::IoError;
    }
    return status;
}

// Reads and decodes one file, and logs all problems except a missing file, which is normal for a
// first save or a save without a backup. A damaged file still hands back its intact strings in
// parse.
SaveFileStore::FileRead SaveFileStore::ReadFile(const Path& path) const {
    FileRead read;
    std::error_code error;
    std::optional<std::string> content = fileSystem_->ReadAll(path, error);
    if (!content) {
        read.status = error == std::errc::no_such_file_or_directory ? SaveStatus::NotFound : SaveStatus::IoError;
        if (read.status == SaveStatus::IoError)
            Log::Error("Cannot read save file " + path.filename().string() + ": " + Describe(error));
        return read;
    }
    read.content = std::move(*content);
    read.parse = SaveFileFormat::Decode(read.content);
    read.status = read.parse.whole ? SaveStatus::Ok : SaveStatus::Damaged;
    if (!read.parse.whole)
        Log::Warning("Save file " + path.filename().string() + " is damaged: " + read.parse.problem);
    return read;
}

// Tries the main file, then the backup, and mixes no strings from the two. The state says where
// the strings came from, while the status describes the main file: a damaged main file with a
// whole backup gives BackupUsed with Damaged, and a missing one gives BackupUsed with NotFound.
SaveReader SaveFileStore::OpenReader(std::string_view name) const {
    if (!IsValidName(name)) {
        Log::Error("Save file name refused: not a plain file name");
        return SaveReader({}, SaveReadState::Absent, SaveStatus::BadName);
    }
    try {
        FileRead main = ReadFile(MainPath(name));
        if (main.status == SaveStatus::Ok)
            return SaveReader(std::move(main.parse.strings), SaveReadState::Whole, SaveStatus::Ok);
        FileRead backup = ReadFile(BackupPath(name));
        if (backup.status == SaveStatus::Ok) {
            Log::Warning("[" + std::string(name) + "] reading the backup: the save file is " +
                         (main.status == SaveStatus::NotFound ? "missing" : "unreadable"));
            return SaveReader(std::move(backup.parse.strings), SaveReadState::BackupUsed, main.status);
        }
        // Absent needs both files to be missing. If one exists but can't be read, the result is
        // Partial, so a caller can tell a lost save from one that never existed.
        if (main.status == SaveStatus::NotFound && backup.status == SaveStatus::NotFound)
            return SaveReader({}, SaveReadState::Absent, SaveStatus::NotFound);
        // No whole file: the newer file's intact strings, or the backup's when the save file gave none.
        std::vector<std::string> strings = std::move(main.parse.strings);
        // One intact string in the main file is enough to prefer it, even if the damaged backup
        // holds more.
        if (strings.empty()) strings = std::move(backup.parse.strings);
        Log::Warning("[" + std::string(name) + "] no whole save file: " + std::to_string(strings.size()) +
                     " intact strings recovered");
        return SaveReader(std::move(strings), SaveReadState::Partial, main.status);
    } catch (const std::exception& e) {
        Log::Error("[" + std::string(name) + "] reading the save file failed: " + e.what());
        return SaveReader({}, SaveReadState::Partial, SaveStatus::IoError);
    }
}

SaveReader SaveFileStore::OpenBackupReader(std::string_view name) const {
    if (!IsValidName(name)) {
        Log::Error("Save file name refused: not a plain file name");
        return SaveReader({}, SaveReadState::Absent, SaveStatus::BadName);
    }
    try {
        FileRead backup = ReadFile(BackupPath(name));
        switch (backup.status) {
            case SaveStatus::Ok:
                // The status is Ok here, unlike in OpenReader, because the backup is the file that
                // was asked for.
                return SaveReader(std::move(backup.parse.strings), SaveReadState::BackupUsed, SaveStatus::Ok);
            case SaveStatus::NotFound: return SaveReader({}, SaveReadState::Absent, SaveStatus::NotFound);
            default: return SaveReader(std::move(backup.parse.strings), SaveReadState::Partial, backup.status);
        }
    } catch (const std::exception& e) {
        Log::Error("[" + std::string(name) + "] reading the backup failed: " + e.what());
        return SaveReader({}, SaveReadState::Partial, SaveStatus::IoError);
    }
}

// The name is not checked here; Write refuses a bad one itself.
SaveWriter SaveFileStore::OpenWriter(std::string_view name) const { return SaveWriter(*this, std::string(name)); }

// Returns true only once the bytes are synced and the file is closed, so the callers may rename it
// into place. On failure a partly written file can remain: Write removes its own, and the next
// Backup clears a left-over staging file.
bool SaveFileStore::WriteWhole(const Path& path, const std::string& bytes, const std::string& name) const {
    std::error_code error;
    const SaveFileSystem::Handle file = fileSystem_->Create(path, error);
    if (file < 0) {
        LogFailure(name, "cannot create " + path.filename().string(), error);
        return false;
    }
    size_t done = 0;
    // A write may take fewer bytes than offered. If 4 of 10 are written, the next call starts at
    // offset 4 with 6 left. Zero means failure, which also keeps the loop from spinning.
    while (done < bytes.size()) {
        const size_t written = fileSystem_->Write(file, bytes.data() + done, bytes.size() - done, error);
        if (written == 0) {
            LogFailure(name, "cannot write " + path.filename().string(), error);
            fileSystem_->Close(file, error);
            return false;
        }
        done += written;
    }
    if (!fileSystem_->Sync(file, error)) {
        LogFailure(name, "cannot sync " + path.filename().string(), error);
        fileSystem_->Close(file, error);
        return false;
    }
    // Some file systems report a failed write only at close, so this result counts as much as the
    // others.
    if (!fileSystem_->Close(file, error)) {
        LogFailure(name, "cannot close " + path.filename().string(), error);
        return false;
    }
    return true;
}

// Puts the current main file under the backup name while the main name stays in place throughout.
// A hard link costs no copying, and the old contents live on under the backup name when Write
// later renames the new file over the main one.
bool SaveFileStore::Backup(const Path& main, const Path& backup, const std::string& content,
                           const std::string& name) const {
    // The new backup is built under a temporary name and renamed into place, so a crash here leaves
    // the old backup whole.
    const Path staging = folder_ / (name + ".bak.tmp");
    std::error_code error;
    // Link fails if the name is already taken. A left-over staging file may also be a hard link to
    // the main file, and WriteWhole truncates what it opens, so writing through it would destroy
    // the current save.
    if (!fileSystem_->Remove(staging, error)) {
        LogFailure(name, "cannot clear the backup's temporary file", error);
        return false;
    }
    if (!fileSystem_->Link(main, staging, error)) {
        // No hard links here: a synced copy does the same job.
        if (!WriteWhole(staging, content, name)) return false;
    }
    if (!fileSystem_->Rename(staging, backup, error)) {
        LogFailure(name, "cannot put the backup in place", error);
        return false;
    }
    return true;
}

// Up to the final rename the main file is untouched, so any earlier failure leaves the old save
// readable. The steps run from the least to the most committing: the new file is complete on disk
// first, then the backup is replaced, then the main file.
SaveStatus SaveFileStore::Write(std::string_view name, const std::vector<std::string>& strings) const {
    if (!IsValidName(name)) {
        Log::Error("Save file name refused: not a plain file name");
        return SaveStatus::BadName;
    }
    const std::string text(name);
    try {
        const Path main = MainPath(name);
        const Path temporary = folder_ / (text + ".tmp");
        // Done before the backup is touched, so a full disk costs neither the old save nor its
        // backup.
        if (!WriteWhole(temporary, SaveFileFormat::Encode(strings), text)) {
            std::error_code ignored;
            fileSystem_->Remove(temporary, ignored);
            return SaveStatus::IoError;
        }
        // Only a whole file becomes the backup: a damaged one must not push out a good backup.
        FileRead current = ReadFile(main);
        // A missing, damaged or unreadable main file skips the backup step and the save goes on.
        // If a whole file can't be backed up, the save is given up instead of overwriting it.
        if (current.status == SaveStatus::Ok && !Backup(main, BackupPath(name), current.content, text)) {
            std::error_code ignored;
            fileSystem_->Remove(temporary, ignored);
            return SaveStatus::IoError;
        }
        std::error_code error;
        // The rename swaps the name in one step, so a reader finds the old file or the new one,
        // never a mixture.
        if (!fileSystem_->Rename(temporary, main, error)) {
            LogFailure(text, "cannot put the new save file in place", error);
            std::error_code ignored;
            fileSystem_->Remove(temporary, ignored);
            return SaveStatus::IoError;
        }
        if (!fileSystem_->SyncFolder(folder_, error)) {
            // The new file is in place but may not survive a power cut: say so rather than claim success.
            LogFailure(text, "cannot sync the save folder", error);
            return SaveStatus::IoError;
        }
        return SaveStatus::Ok;
    } catch (const std::exception& e) {
        Log::Error("[" + text + "] writing the save file failed: " + e.what());
        return SaveStatus::IoError;
    }
}

// Only the main file moves, so a following OpenReader finds it missing and falls back to the
// backup if there is one.
SaveStatus SaveFileStore::MoveAside(std::string_view name, std::string* movedTo) const {
    if (!IsValidName(name)) {
        Log::Error("Save file name refused: not a plain file name");
        return SaveStatus::BadName;
    }
    const std::string text(name);
    const Path main = MainPath(name);
    if (!fileSystem_->Exists(main)) return SaveStatus::NotFound;
    for (int copy = 1; copy <= kMaxAsideCopies; ++copy) {
        const std::string aside = text + ".damaged-" + std::to_string(copy);
        // Rename would replace an existing file, so used numbers are passed over. With
        // ".damaged-1" and ".damaged-2" present, the file becomes ".damaged-3".
        if (fileSystem_->Exists(folder_ / aside)) continue;
        std::error_code error;
        if (!fileSystem_->Rename(main, folder_ / aside, error)) {
            LogFailure(text, "cannot move the damaged save file aside", error);
            return SaveStatus::IoError;
        }
        // A failed sync is logged but the result stays Ok, since the file already has its new
        // name; Write and Remove report IoError in that case.
        if (!fileSystem_->SyncFolder(folder_, error)) LogFailure(text, "cannot sync the save folder", error);
        Log::Warning("[" + text + "] damaged save file kept as " + aside);
        if (movedTo) *movedTo = aside;
        return SaveStatus::Ok;
    }
    Log::Error("[" + text + "] too many damaged copies kept already; the file stays where it is");
    return SaveStatus::IoError;
}

}  // namespace engine
