// The few file-system calls the save-file store makes, behind an interface so that tests can
// interrupt a save at any write, sync or rename and check what a crash there would leave.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace engine {

// Every call reports failure through its error code and never throws.
class SaveFileSystem {
public:
    using Path = std::filesystem::path;
    using Handle = int;  // -1: none

    virtual ~SaveFileSystem() = default;

    // Creates or truncates a file for writing, readable by the user only.
    virtual Handle Create(const Path& path, std::error_code& error) = 0;
    // Writes up to size bytes; returns how many were written (0 with an error on failure).
    virtual size_t Write(Handle file, const char* data, size_t size, std::error_code& error) = 0;
    // Flushes the file's data to the disk.
    virtual bool Sync(Handle file, std::error_code& error) = 0;
    virtual bool Close(Handle file, std::error_code& error) = 0;
    // Replaces `to` with `from` in one step.
    virtual bool Rename(const Path& from, const Path& to, std::error_code& error) = 0;
    // A second name for an existing file (a hard link); fails where the file system has none.
    virtual bool Link(const Path& existing, const Path& alias, std::error_code& error) = 0;
    // Removes a file; a missing file is not an error.
    virtual bool Remove(const Path& path, std::error_code& error) = 0;
    // Makes the folder's entries (created and renamed names) durable.
    virtual bool SyncFolder(const Path& folder, std::error_code& error) = 0;
    // The whole file; nullopt with no_such_file_or_directory when it is missing, or another error.
    virtual std::optional<std::string> ReadAll(const Path& path, std::error_code& error) = 0;
    virtual bool Exists(const Path& path) = 0;
};

// The real file system through POSIX calls.
class PosixSaveFileSystem : public SaveFileSystem {
public:
    Handle Create(const Path& path, std::error_code& error) override;
    size_t Write(Handle file, const char* data, size_t size, std::error_code& error) override;
    bool Sync(Handle file, std::error_code& error) override;
    bool Close(Handle file, std::error_code& error) override;
    bool Rename(const Path& from, const Path& to, std::error_code& error) override;
    bool Link(const Path& existing, const Path& alias, std::error_code& error) override;
    bool Remove(const Path& path, std::error_code& error) override;
    bool SyncFolder(const Path& folder, std::error_code& error) override;
    std::optional<std::string> ReadAll(const Path& path, std::error_code& error) override;
    bool Exists(const Path& path) override;

    // The one shared instance (it holds no state).
    static PosixSaveFileSystem& Shared();
};

}  // namespace engine
