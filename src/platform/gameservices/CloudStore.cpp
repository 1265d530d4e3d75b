// The cloud key-value store on a local folder.
#include "platform/gameservices/CloudStore.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "platform/Later.h"

namespace platform {
namespace {

// Keeps string values by key for one open account, each in its own file in the account's folder.
// Open reads the folder into values_, SetString only adds to pending_, and Synchronize writes
// pending_ to disk, then reads the folder again to find changes made from outside. Open and Close
// raise session_, so a scheduled answer can tell that its account was closed. FileNameOf and KeyOf
// translate between keys and file names.
constexpr std::string_view kSuffix = ".value";
// Added after the whole file name: "a.value" is first written as "a.value.tmp", which does not end
// in kSuffix and so is never taken for a key.
constexpr std::string_view kTemporary = ".tmp";

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Lower-case digits give -1, because FileNameOf writes upper-case ones only.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The key of a file name, or nullopt for a name this store did not write.
std::optional<std::string> KeyOf(std::string_view fileName) {
    if (!EndsWith(fileName, kSuffix)) return std::nullopt;
    std::string_view encoded = fileName.substr(0, fileName.size() - kSuffix.size());
    std::string key;
    for (size_t i = 0; i < encoded.size(); ++i) {
        char c = encoded[i];
        if (c == '%') {
            // Both digits must be there. In "a%2" the sign is at 1, and 1 + 2 equals the size 3,
            // so the name is refused.
            if (i + 2 >= encoded.size()) return std::nullopt;
            int high = HexValue(encoded[i + 1]);
            int low = HexValue(encoded[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // For "%2F" this is 2 * 16 + 15 = 47, the slash.
            key += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            key += c;
        }
    }
    // Encoding the key again must give the same name, so that one key never has two files.
    // "%61.value" decodes to "a", whose file is "a.value", and is refused.
    if (!CloudStore::IsValidKey(key) || CloudStore::FileNameOf(key) != fileName) return std::nullopt;
    return key;
}

}  // namespace

const char* ToString(CloudChangeReason reason) {
    switch (reason) {
        case CloudChangeReason::OutsideChange:
            return "OutsideChange";
        case CloudChangeReason::FirstRead:
            return "FirstRead";
    }
    return "?";
}

CloudStore::CloudStore(std::filesystem::path root, engine::SaveFileSystem& fileSystem)
    : root_(root.empty() ? engine::DataFolder::Path() / "cloud" : std::move(root)),
      fileSystem_(&fileSystem),
      trace_("cloud", "gameservices.jsonl") {}

// The account becomes a folder name. The allowed characters leave out slashes, and refusing a
// leading dot rules out "." and "..", so the folder stays directly under the root.
bool CloudStore::IsValidAccount(std::string_view account) {
    if (account.empty() || account.size() > 64 || account.front() == '.') return false;
    for (char c : account) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool CloudStore::IsValidKey(std::string_view key) {
    return !key.empty() && key.size() <= kMaxKeyBytes;
}

// Escapes each byte that is not an ASCII letter, digit, underscore or hyphen, so a key cannot add
// a slash or a dot to the name: "a/b" becomes "a%2Fb.value".
std::string CloudStore::FileNameOf(std::string_view key) {
    static const char* kHex = "0123456789ABCDEF";
    std::string name;
    for (char c : key) {
        // A plain char may be negative, and the shift below must give an index from 0 to 15. Byte
        // 0xC3 gives 12 and 3, written "C3".
        auto byte = static_cast<unsigned char>(c);
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-';
        if (plain) {
            name += c;
        } else {
            name += '%';
            name += kHex[byte >> 4];
            name += kHex[byte & 15];
        }
    }
    name += kSuffix;
    return name;
}

std::filesystem::path CloudStore::Folder() const {
    return account_.empty() ? root_ : root_ / account_;
}

engine::Dictionary<std::string, std::string> CloudStore::ReadFolder() {
    engine::Dictionary<std::string, std::string> found;
    std::error_code error;
    std::filesystem::path folder = Folder();
    std::filesystem::directory_iterator it(folder, error), end;
    // Names are gathered before any file is touched, so leftovers are not removed from a folder
    // still being listed. Sorting them then makes the reading order independent of the file
    // system.
    std::vector<std::string> names;
    for (; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
    }
    if (error) engine::Log::Error("cloud store: cannot list " + folder.string() + ": " + error.message());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (EndsWith(name, kTemporary)) {
            // A synchronise that was interrupted: the value it was writing never counted.
            std::error_code removed;
            fileSystem_->Remove(folder / name, removed);
            continue;
        }
        std::optional<std::string> key = KeyOf(name);
        // A file with a foreign name is skipped and left in place.
        if (!key) continue;
        std::error_code readError;
        std::optional<std::string> value = fileSystem_->ReadAll(folder / name, readError);
        if (!value) {
            engine::Log::Error("cloud store: cannot read key " + *key + ": " + readError.message());
            continue;
        }
        found.Set(*key, std::move(*value));
    }
    return found;
}

bool CloudStore::Open(const std::string& account) {
    if (!IsValidAccount(account)) {
        engine::Log::Error("cloud store: the account name \"" + account + "\" is refused");
        trace_.Call("Open", {{"refused", "bad account name"}});
        return false;
    }
    // Opening the open account again reads nothing, sends no events and keeps the pending values.
    if (account_ == account) return true;
    // Close drops the former account's pending values, which would otherwise be at hand while
    // another account's folder is in use.
    if (IsAvailable()) Close();
    account_ = account;
    const uint64_t session = ++session_;
    std::error_code error;
    std::filesystem::create_directories(Folder(), error);
    if (error) engine::Log::Error("cloud store: cannot create " + Folder().string() + ": " + error.message());
    values_ = ReadFolder();
    pending_.Clear();
    // lastAccount_ survives Close, so closing "a" and opening "b" is a change of user, while
    // closing and reopening "a" is not.
    const bool changedUser = !lastAccount_.empty() && lastAccount_ != account;
    lastAccount_ = account;
    const int keys = static_cast<int>(values_.Count());
    trace_.Call("Open", {{"account", account}, {"keys", keys}});
    AnswerLater(*this, 0, [this, session, changedUser, keys] {
        // A Close or another Open since then has raised session_, so these events would concern an
        // account no longer open.
        if (session != session_) return;
        if (changedUser) {
            trace_.Answer("UserChanged", {{"account", account_}});
            onUserChanged();
        }
        if (keys > 0) {
            trace_.Answer("SavedDataChanged",
                          {{"reason", ToString(CloudChangeReason::FirstRead)}, {"keys", keys}});
            onSavedDataChanged(CloudChangeReason::FirstRead, keys);
        }
    });
    return true;
}

void CloudStore::Close() {
    if (!IsAvailable()) return;
    if (!pending_.Empty())
        engine::Log::Warning("cloud store: " + std::to_string(pending_.Count()) +
                             " value(s) set and never synchronised are dropped");
    trace_.Call("Close", {{"account", account_}, {"dropped", pending_.Count()}});
    // Makes a waiting Synchronize answer that the account was closed, even if the same account has
    // been opened again by then.
    ++session_;
    account_.clear();
    values_.Clear();
    pending_.Clear();
}

std::string CloudStore::GetString(const std::string& key) const {
    // Pending values win, so a caller reads back what it has just set. A missing key and an empty
    // value both read as an empty string.
    if (const std::string* value = pending_.Find(key)) return *value;
    if (const std::string* value = values_.Find(key)) return *value;
    return {};
}

bool CloudStore::SetString(const std::string& key, std::string value) {
    engine::Json fields = engine::Json::object();
    fields["key"] = key;
    fields["bytes"] = value.size();  // never the value: it is the player's save
    // Stays null when the value is accepted, otherwise names the first reason that applies.
    const char* refused = nullptr;
    if (!IsAvailable()) {
        refused = "no account is signed in";
    } else if (!IsValidKey(key)) {
        refused = "bad key";
    } else if (value.size() > maxValueBytes_) {
        refused = "value too long";
    }
    if (refused) {
        fields["refused"] = refused;
        trace_.Call("SetString", fields);
        engine::Log::Error(std::string("cloud store: SetString refused: ") + refused);
        return false;
    }
    trace_.Call("SetString", fields);
    pending_.Set(key, std::move(value));
    return true;
}

// Writes the value to a temporary file, flushes and closes it, and only then renames it over the
// key's file. A stop before the rename leaves the old value whole, and ReadFolder later removes
// the leftover. Flushing first keeps the final name from pointing at data that has not reached the
// disk.
bool CloudStore::WriteKey(const std::string& key, const std::string& value, std::string& error) {
    const std::filesystem::path folder = Folder();
    const std::filesystem::path path = folder / FileNameOf(key);
    std::filesystem::path temporary = path;
    temporary += kTemporary;
    std::error_code code;
    auto fail = [&](const char* step) {
        error = std::string(step) + " " + temporary.filename().string() + ": " + code.message();
        // A separate code, so a failed clean-up does not replace the error of the step that
        // failed.
        std::error_code ignored;
        fileSystem_->Remove(temporary, ignored);
        return false;
    };
    engine::SaveFileSystem::Handle file = fileSystem_->Create(temporary, code);
    if (file < 0) return fail("cannot create");
    size_t done = 0;
    // One call may take only part of the value: if 6 of 10 bytes are taken, the next call starts
    // at offset 6 with 4 left. An empty value skips the loop and leaves an empty file.
    while (done < value.size()) {
        size_t written = fileSystem_->Write(file, value.data() + done, value.size() - done, code);
        // No progress counts as a failure, as the loop would otherwise repeat without end.
        if (written == 0) {
            std::error_code ignored;
            fileSystem_->Close(file, ignored);
            return fail("cannot write");
        }
        done += written;
    }
    if (!fileSystem_->Sync(file, code)) {
        std::error_code ignored;
        fileSystem_->Close(file, ignored);
        return fail("cannot flush");
    }
    if (!fileSystem_->Close(file, code)) return fail("cannot close");
    if (!fileSystem_->Rename(temporary, path, code)) return fail("cannot rename");
    // Only a warning, since the rename has been done and the new value is already in place.
    if (!fileSystem_->SyncFolder(folder, code))
        engine::Log::Warning("cloud store: the folder could not be flushed: " + code.message());
    return true;
}

// Counts how the folder differs from values_, then replaces values_ with it. With a=1 and b=2
// known, and b=3 and c=4 on disk, the first loop counts b and c and the second counts the vanished
// a, giving 3. Keys in pending_ are left out, because GetString would not show their disk value
// anyway.
int CloudStore::Reload() {
    engine::Dictionary<std::string, std::string> disk = ReadFolder();
    int changed = 0;
    for (const auto& [key, value] : disk) {
        if (pending_.Contains(key)) continue;
        const std::string* known = values_.Find(key);
        if (!known || *known != value) ++changed;
    }
    for (const auto& [key, value] : values_) {
        if (!disk.Contains(key) && !pending_.Contains(key)) ++changed;
    }
    values_ = std::move(disk);
    return changed;
}

void CloudStore::Synchronize(engine::Delegate<void(bool ok)> done) {
    Outcome<> outcome = synchronizeScript_.Next();
    engine::Json fields = OutcomeFields(outcome);
    fields["pending"] = pending_.Count();
    // Shared by every outcome that answers, so the order is the same each time: the trace, the
    // caller's done, then the event.
    auto answer = [this, done](bool ok, const engine::Json& details) {
        engine::Json line = details;
        line["ok"] = ok;
        trace_.Answer("Synchronized", line);
        done(ok);
        onSynchronizeComplete(ok);
    };
    if (!IsAvailable()) {
        fields["refused"] = "no account is signed in";
        trace_.Call("Synchronize", fields);
        AnswerLater(*this, 0, [answer] { answer(false, {{"error", "no account is signed in"}}); });
        return;
    }
    trace_.Call("Synchronize", fields);
    // Nothing is written in this case, and the pending values wait for a later call.
    if (!outcome.Answers()) return;
    const uint64_t session = session_;
    AnswerLater(*this, outcome.delaySeconds, [this, session, outcome, answer] {
        if (session != session_ || !IsAvailable()) {
            answer(false, {{"error", "the account was closed"}});
            return;
        }
        // Tested before any writing, so a scripted failure leaves pending_ and the files
        // untouched.
        if (outcome.Fails()) {
            answer(false,
                   {{"error", outcome.reason.empty() ? std::string("synchronise failed") : outcome.reason}});
            return;
        }
        bool ok = true;
        int written = 0;
        std::string firstError;
        for (const std::string& key : pending_.Keys()) {
            std::string error;
            const std::string value = *pending_.Find(key);
            if (WriteKey(key, value, error)) {
                // Must be set before Reload, which would otherwise count this store's own write as
                // an outside change.
                values_.Set(key, value);
                pending_.Remove(key);
                ++written;
            } else {
                // A key that fails stays in pending_ and is tried again by the next Synchronize,
                // while the remaining keys are still written. The answer carries the first error
                // only.
                ok = false;
                if (firstError.empty()) firstError = error;
                engine::Log::Error("cloud store: key " + key + " was not written: " + error);
            }
        }
        const int changed = Reload();
        engine::Json details = engine::Json::object();
        details["written"] = written;
        details["changed"] = changed;
        if (!firstError.empty()) details["error"] = firstError;
        // Sent after Reload has replaced values_ and before the answer, so the handlers can
        // already read the new values with GetString.
        if (changed > 0) {
            trace_.Answer("SavedDataChanged",
                          {{"reason", ToString(CloudChangeReason::OutsideChange)}, {"keys", changed}});
            onSavedDataChanged(CloudChangeReason::OutsideChange, changed);
        }
        answer(ok, details);
    });
}

}  // namespace platform
