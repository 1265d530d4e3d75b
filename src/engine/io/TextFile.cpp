// Whole-file reads and atomic replacement of a file.
#include "engine/io/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Reads and replaces whole files with POSIX calls, turning a failed call into a message with the
// path and the errno text. Read gathers bytes until end of file. WriteAtomically fills a temporary
// file, flushes and closes it, and only then renames it over the target; a failure once the
// temporary file exists removes it and leaves the target alone.
std::string ErrnoText(int code) {
    return std::strerror(code);
}

}  // namespace

ResourceResult<std::string> TextFile::Read(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ResourceResult<std::string>::Failure("cannot open " + path.string() + ": " + ErrnoText(errno));
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof(buffer));
        if (count > 0) {
            text.append(buffer, static_cast<size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            // close may overwrite errno, so the code is saved first.
            int code = errno;
            ::close(fd);
            return ResourceResult<std::string>::Failure("cannot read " + path.string() + ": " +
                                                        ErrnoText(code));
        }
    }
    ::close(fd);
    return text;
}

std::string TextFile::WriteAtomically(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // O_TRUNC empties a leftover from an interrupted write; a newly created file is open to its
    // owner only.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot create " + temporary.string() + ": " + ErrnoText(errno);

    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // The call was interrupted before it wrote a byte, so the same range is tried again.
            if (errno == EINTR) continue;
            int code = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            return "cannot write " + temporary.string() + ": " + ErrnoText(code);
        }
        // write may take fewer bytes than asked: 4 of 10 leaves 6 for the next round.
        data += written;
        left -= static_cast<size_t>(written);
    }
    // The data must be on disk before the rename, or a crash could leave the final name on
    // incomplete content.
    if (::fsync(fd) != 0) {
        int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return "cannot flush " + temporary.string() + ": " + ErrnoText(code);
    }
    // Some file systems report a failed write only on close, so the rename waits for this result.
    if (::close(fd) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        return "cannot close " + temporary.string() + ": " + ErrnoText(code);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        return "cannot replace " + path.string() + ": " + ErrnoText(code);
    }
    // The rename itself reaches the disk only when the folder is flushed too.
    int folder = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

}  // namespace engine
