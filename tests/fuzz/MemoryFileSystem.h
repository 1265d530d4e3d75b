// An in-memory folder for the save file store: its calls without touching the disk, so that each
// fuzz input is cheap and leaves nothing behind.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "engine/io/SaveFileSystem.h"

namespace fuzzsave {

// Keeps file contents as strings in one map keyed by path text, and a second map from open handle
// to path. Create registers a handle and empties the file, Write finds the path through that
// handle and appends, and Close forgets the handle while the content stays. Renaming, linking,
// removing and reading go by path alone. The contents are public, so a fuzz target can plant a
// file beforehand and inspect the result afterwards.
class MemoryFileSystem : public engine::SaveFileSystem {
public:
    std::map<std::string, std::string> files;

    Handle Create(const Path& path, std::error_code& error) override {
        error.clear();
        open_[next_] = path.string();
        files[path.string()].clear();
        return next_++;
    }
    size_t Write(Handle file, const char* data, size_t size, std::error_code& error) override {
        error.clear();
        // The handle must still be open: at() throws std::out_of_range for one that was closed or
        // never given out.
        files[open_.at(file)].append(data, size);
        return size;
    }
    bool Sync(Handle, std::error_code& error) override { return Ok(error); }
    bool Close(Handle file, std::error_code& error) override {
        open_.erase(file);
        return Ok(error);
    }
    bool Rename(const Path& from, const Path& to, std::error_code& error) override {
        auto found = files.find(from.string());
        if (found == files.end()) return Missing(error);
        // Taken out before the erase destroys the entry; renaming a file to its own name therefore
        // keeps its content.
        std::string content = std::move(found->second);
        files.erase(found);
        files[to.string()] = std::move(content);
        return Ok(error);
    }
    bool Link(const Path& existing, const Path& alias, std::error_code& error) override {
        auto found = files.find(existing.string());
        if (found == files.end()) return Missing(error);
        // The alias gets its own copy of the bytes, so a later write to either name leaves the
        // other unchanged.
        files[alias.string()] = found->second;
        return Ok(error);
    }
    bool Remove(const Path& path, std::error_code& error) override {
        files.erase(path.string());
        return Ok(error);
    }
    bool SyncFolder(const Path&, std::error_code& error) override { return Ok(error); }
    std::optional<std::string> ReadAll(const Path& path, std::error_code& error) override {
        auto found = files.find(path.string());
        if (found == files.end()) {
            Missing(error);
            return std::nullopt;
        }
        error.clear();
        return found->second;
    }
    bool Exists(const Path& path) override { return files.count(path.string()) != 0; }

private:
    static bool Ok(std::error_code& error) {
        error.clear();
        return true;
    }
    static bool Missing(std::error_code& error) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }

    std::map<Handle, std::string> open_;
    Handle next_ = 3;
};

}  // namespace fuzzsave
