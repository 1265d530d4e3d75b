// SaveFileStore: crash-safe files of ordered strings in one folder (the player's data folder).
//
// A save writes "<name>.tmp" in the same folder, syncs it, keeps the current file as "<name>.bak"
// when it is whole (a hard link, or a synced copy where links are missing), renames the temporary
// file over "<name>" and syncs the folder. A crash at any point leaves "<name>" holding the old
// sequence or the new one, whole. Reading checks every string: a damaged or missing file gives the
// backup when that is whole, else the intact strings before the damage, and says which it did.
// Nothing here throws; every call returns a status and logs its failures (never the content).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/SaveFileSystem.h"
#include "engine/io/SaveStatus.h"

namespace engine {

class SaveReader;
class SaveWriter;

class SaveFileStore {
public:
    using Path = std::filesystem::path;

    // A store over the given folder; the file system is the real one unless a test injects its own
    // (it must outlive the store and every reader and writer made from it).
    explicit SaveFileStore(Path folder, SaveFileSystem& fileSystem = PosixSaveFileSystem::Shared());
    // A store over the player's data folder (engine::DataFolder).
    static SaveFileStore InDataFolder();

    const Path& Folder() const { return folder_; }

    // A plain file name: 1 to 100 characters of letters, digits, '_', '-', '.' and ' ', not starting
    // with '.' or ' ', and not ending in one of the store's own suffixes. Anything else is refused,
    // so no name can reach outside the folder.
    static bool IsValidName(std::string_view name);

    // True when the save file or its backup exists.
    bool Exists(std::string_view name) const;
    // Deletes the save file, its backup and any left-over temporary file.
    SaveStatus Remove(std::string_view name) const;

    // Reads the save file (or its backup, or an intact prefix; see the reader's State()).
    SaveReader OpenReader(std::string_view name) const;
    // Reads the backup alone: BackupUsed when it is whole, Partial when damaged, Absent when missing.
    SaveReader OpenBackupReader(std::string_view name) const;
    SaveWriter OpenWriter(std::string_view name) const;

    // Replaces the save file with exactly these strings.
    SaveStatus Write(std::string_view name, const std::vector<std::string>& strings) const;

    // Renames a damaged save file to "<name>.damaged-<n>" (the first n from 1 not in use), keeping
    // it for inspection; the backup is left alone. movedTo receives the new file name.
    SaveStatus MoveAside(std::string_view name, std::string* movedTo = nullptr) const;

    Path MainPath(std::string_view name) const;
    Path BackupPath(std::string_view name) const;

private:
    struct FileRead;
    FileRead ReadFile(const Path& path) const;
    bool Backup(const Path& main, const Path& backup, const std::string& content, const std::string& name) const;
    bool WriteWhole(const Path& path, const std::string& bytes, const std::string& name) const;

    Path folder_;
    SaveFileSystem* fileSystem_;
};

}  // namespace engine
