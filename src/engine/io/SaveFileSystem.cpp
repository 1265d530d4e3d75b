// POSIX implementation of the save-file store's file-system calls.
#include "engine/io/SaveFileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Carries out the store's file operations with direct POSIX calls and turns each failure into an
// error code. Errors use the generic category, which lets callers compare them with std::errc
// values, as the store does to recognise a missing file. errno is overwritten by later calls, so
// it has to be captured before any clean-up such as close.
std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

// Mode 0600 applies only when the file is created; an existing one is emptied and keeps its mode.
// An interrupted open is tried again.
SaveFileSystem::Handle PosixSaveFileSystem::Create(const Path& path, std::error_code& error) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    error = fd < 0 ? LastError() : std::error_code{};
    return fd;
}

size_t PosixSaveFileSystem::Write(Handle file, const char* data, size_t size, std::error_code& error) {
    ssize_t written;
    do {
        written = ::write(file, data, size);
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        error = LastError();
        return 0;
    }
    // A zero return sets no errno, so an error is supplied here; the store's write loop takes 0 as
    // failure and logs this code.
    if (written == 0 && size > 0) {
        error = std::make_error_code(std::errc::io_error);
        return 0;
    }
    error.clear();
    return static_cast<size_t>(written);
}

bool PosixSaveFileSystem::Sync(Handle file, std::error_code& error) {
    int result;
    do {
        result = ::fsync(file);
    } while (result != 0 && errno == EINTR);
    error = result != 0 ? LastError() : std::error_code{};
    return result == 0;
}

bool PosixSaveFileSystem::Close(Handle file, std::error_code& error) {
    // close is not retried on EINTR: the descriptor is gone either way on Linux.
    const int result = ::close(file);
    error = result != 0 ? LastError() : std::error_code{};
    return result == 0;
}

// POSIX replaces the target atomically, but only within one file system, which is why the store
// keeps its temporary files in the save folder.
bool PosixSaveFileSystem::Rename(const Path& from, const Path& to, std::error_code& error) {
    const int result = ::rename(from.c_str(), to.c_str());
    error = result != 0 ? LastError() : std::error_code{};
    return result == 0;
}

bool PosixSaveFileSystem::Link(const Path& existing, const Path& alias, std::error_code& error) {
    const int result = ::link(existing.c_str(), alias.c_str());
    error = result != 0 ? LastError() : std::error_code{};
    return result == 0;
}

bool PosixSaveFileSystem::Remove(const Path& path, std::error_code& error) {
    // Treating a missing file as success lets the store clear left-overs without checking for them
    // first.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        error = LastError();
        return false;
    }
    error.clear();
    return true;
}

// Syncing a file does not make its name durable; on POSIX systems the directory needs its own
// fsync, through a read-only descriptor.
bool PosixSaveFileSystem::SyncFolder(const Path& folder, std::error_code& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = LastError();
        return false;
    }
    const bool synced = Sync(fd, error);
    ::close(fd);
    return synced;
}

std::optional<std::string> PosixSaveFileSystem::ReadAll(const Path& path, std::error_code& error) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = LastError();
        return std::nullopt;
    }
    std::string content;
    struct stat info {};
    // The size is only a hint for the reservation. The loop reads until end of file, so a failed
    // fstat or a changed size does no harm.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) content.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = LastError();
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    error.clear();
    return content;
}

// Any stat failure counts as absent, including a folder that may not be searched.
bool PosixSaveFileSystem::Exists(const Path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

PosixSaveFileSystem& PosixSaveFileSystem::Shared() {
    // Built on the first call, which C++ makes thread-safe.
    static PosixSaveFileSystem instance;
    return instance;
}

}  // namespace engine
