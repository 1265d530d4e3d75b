// CloudStore: the local stand-in of the game services' cloud key-value store. Each account has a
// folder "cloud/<account>/" in the data folder with one file per key. SetString only buffers;
// Synchronize writes every buffered key atomically (temporary file, flush, rename), so an
// interrupted synchronise leaves each old value whole, and reads back values changed from outside
// (another device). Answers and change events come on later frames; traced to "gameservices.jsonl".
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Dictionary.h"
#include "engine/core/Event.h"
#include "engine/io/SaveFileSystem.h"
#include "platform/Outcome.h"
#include "platform/Trace.h"

namespace platform {

// Why values changed without this device setting them: written by another device (seen at a
// synchronise), or read when the account's folder was opened.
enum class CloudChangeReason { OutsideChange = 0, FirstRead = 1 };

const char* ToString(CloudChangeReason reason);

class CloudStore : public engine::Lifetime {
public:
    static constexpr size_t kMaxKeyBytes = 64;
    static constexpr size_t kDefaultMaxValueBytes = 8 * 1024 * 1024;

    // `root` holds the account folders (empty: "cloud" in the data folder); the file system is the
    // real one unless a test injects its own (it must outlive this).
    explicit CloudStore(std::filesystem::path root = {},
                        engine::SaveFileSystem& fileSystem = engine::PosixSaveFileSystem::Shared());
    CloudStore(const CloudStore&) = delete;
    CloudStore& operator=(const CloudStore&) = delete;

    // 1 to 64 characters of letters, digits, '.', '_' and '-', not starting with '.'.
    static bool IsValidAccount(std::string_view account);
    // 1 to 64 bytes; any bytes (file names are escaped).
    static bool IsValidKey(std::string_view key);
    // The key's file name: letters, digits, '_' and '-' as they are, every other byte as %XX, then ".value".
    static std::string FileNameOf(std::string_view key);

    // Opens an account's folder and reads every key in it; false (logged) for a refused account.
    // On a later frame: onUserChanged when the account differs from the one opened before, then
    // onSavedDataChanged(FirstRead, n) when n keys were read.
    bool Open(const std::string& account);
    // Closes the account; values set and never synchronised are dropped (with a warning).
    void Close();
    bool IsAvailable() const { return !account_.empty(); }
    const std::string& Account() const { return account_; }
    std::filesystem::path Folder() const;

    // The buffered value, else the last synchronised one; empty when none or closed.
    std::string GetString(const std::string& key) const;
    // Buffers a value until the next Synchronize; false (logged) when closed, for a refused key or
    // a value longer than the limit.
    bool SetString(const std::string& key, std::string value);
    size_t PendingCount() const { return pending_.Count(); }

    // Writes the buffered values and reads back outside changes; answers `done` and
    // onSynchronizeComplete with the success on a later frame (false when closed, when the script
    // fails it, or when a write fails: the values that could not be written stay buffered).
    void Synchronize(engine::Delegate<void(bool ok)> done = {});

    engine::Event<> onUserChanged;
    engine::Event<CloudChangeReason, int> onSavedDataChanged;  // reason, number of changed keys
    engine::Event<bool> onSynchronizeComplete;

    OutcomeScript<>& SynchronizeScript() { return synchronizeScript_; }
    void SetMaxValueBytes(size_t bytes) { maxValueBytes_ = bytes; }
    const Trace& GetTrace() const { return trace_; }

private:
    // Every key file of the folder; left-over temporary files are removed.
    engine::Dictionary<std::string, std::string> ReadFolder();
    bool WriteKey(const std::string& key, const std::string& value, std::string& error);
    int Reload();

    std::filesystem::path root_;
    engine::SaveFileSystem* fileSystem_;
    std::string account_;
    std::string lastAccount_;
    uint64_t session_ = 0;
    engine::Dictionary<std::string, std::string> values_;   // synchronised
    engine::Dictionary<std::string, std::string> pending_;  // set, not yet written
    size_t maxValueBytes_ = kDefaultMaxValueBytes;
    OutcomeScript<> synchronizeScript_;
    Trace trace_;
};

}  // namespace platform
