// SaveData: opening with its fall-backs, loading part by part, and the one crash-safe write.
#include "data/save/SaveData.h"

#include <exception>
#include <optional>

#include "data/save/PartJson.h"
#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "engine/io/SaveWriter.h"
#include "foundation/LogEx.h"

namespace {

// A version text from the file is shown cut short: it may be anything.
std::string Shown(std::string_view text) {
    constexpr size_t kMax = 64;
    // The limit counts bytes, not characters: 64 bytes are shown whole, while 65 become the first
    // 64 and three dots.
    if (text.size() <= kMax) return std::string(text);
    return std::string(text.substr(0, kMax)) + "...";
}

// The version a first string holds: the text of a JSON string, else empty.
std::string VersionOf(std::string_view text) {
    if (text.empty()) return {};
    std::optional<engine::Json> json = engine::ParseJson(text);
    // Valid JSON of another type, such as a bare number, is treated like unreadable text and gives
    // an empty version.
    if (!json || !json->is_string()) return {};
    return json->get<std::string>();
}

}  // namespace

SaveData::SaveData() : store_(engine::SaveFileStore::InDataFolder()) {}

SaveData::SaveData(engine::SaveFileStore store) : store_(std::move(store)) {}

std::mutex& SaveData::LockObj() {
    // One mutex serves all SaveData objects. It guards only the in-progress mark and is not held
    // while a file is written.
    static std::mutex lock;
    return lock;
}

std::string SaveData::Prefixed(std::string_view text) const {
    std::string line = "[" + filename + "] ";
    line.append(text);
    return line;
}

void SaveData::Init(const std::string& name, const std::string& version, bool tagAccess,
                    IDataHandler* handler) {
    filename = name;
    formatVersion = version;
    tagAccessMode = tagAccess;
    dataHandler = handler;
    timeLastSaved = 0;
    tagSeq.clear();
    typeMap.Clear();
    dataMap.Clear();
    version_.clear();
    // The report and the saving block belong to one open, so a second Open on the same object
    // starts without the findings of the first.
    report_ = OpenReport();
    saveBlocked_ = false;
    // The version takes index 0, which makes a tag's index in tagSeq equal to the position of its
    // string in the file. The loops over parts therefore start at 1.
    tagSeq.push_back(kVersionTag);
    if (dataHandler != nullptr)
        dataHandler->InitSaveDataTag(
            [this](const std::string& tag, const UserData::PartType& type) { AddTag(tag, type); });
}

void SaveData::AddTag(const std::string& tag, const UserData::PartType& type) {
    // HasTag also answers true for "version", so a handler cannot declare that name as a part. An
    // empty type is refused here because make() is called on the stored type later.
    if (HasTag(tag) || !type) {
        LogEx::E(Log::to,
                 Prefixed("tag '" + tag + "' is declared twice or without a class; the second is ignored"));
        return;
    }
    tagSeq.push_back(tag);
    typeMap.Set(tag, type);
    // The null value marks a declared tag that has no part yet; InitOnLoaded looks for it to
    // decide which parts to build.
    dataMap.Set(tag, nullptr);
}

bool SaveData::HasTag(std::string_view tag) const {
    return tag == kVersionTag || typeMap.Contains(tag);
}

UserData::IUserData* SaveData::Item(std::string_view tag) const {
    const std::shared_ptr<UserData::IUserData>* part = dataMap.Find(tag);
    return part != nullptr ? part->get() : nullptr;
}

void SaveData::SetItem(const std::string& tag, std::shared_ptr<UserData::IUserData> data) {
    // Keeps the keys of dataMap within the declared tags; a value under another key would not be
    // reached by SaveAll, which walks tagSeq.
    if (!typeMap.Contains(tag)) {
        LogEx::E(Log::to, Prefixed("tag '" + tag + "' is not declared; its value is not kept"));
        return;
    }
    dataMap.Set(tag, std::move(data));
}

bool SaveData::Open(const std::string& name, const std::string& version, bool tagAccess,
                    IDataHandler* handler) {
    Init(name, version, tagAccess, handler);
    // Set before the file is looked at, so a new player's values can be saved as well as loaded
    // ones.
    opened_ = true;
    if (!engine::SaveFileStore::IsValidName(filename)) {
        LogEx::E(Log::to, Prefixed("is not a plain file name: a new player starts and cannot be saved"));
        saveBlocked_ = true;
        InitOnCreated();
        return false;
    }
    engine::SaveReader reader = store_.OpenReader(filename);
    report_.source = reader.State();
    // With neither a save file nor a backup to read there is nothing to keep aside, so this path
    // leaves saving on.
    if (reader.State() == engine::SaveReadState::Absent) {
        LogEx::L(Log::to, Prefixed("Open New File - " + filename));
        InitOnCreated();
        return false;
    }
    // What was read came from the backup when the save file gave nothing.
    const bool fromBackup = reader.State() == engine::SaveReadState::BackupUsed ||
                            (reader.State() == engine::SaveReadState::Partial &&
                             reader.MainStatus() == engine::SaveStatus::NotFound);
    // A save file that is there but was not read whole is kept aside before any save replaces it.
    if (reader.MainStatus() == engine::SaveStatus::Damaged) KeepAside("is damaged");
    if (reader.MainStatus() == engine::SaveStatus::IoError) KeepAside("cannot be read");

    // The check consumes the first string, which leaves the reader at the first part, where
    // LoadAll begins.
    if (CheckVersion(reader)) {
        LogEx::L(Log::to, Prefixed("Open and Load File - " + filename));
        LoadAll(reader, fromBackup);
        return true;
    }
    reader.Close();
    // When the rejected strings already came from the backup, opening it again would only repeat
    // the mismatch. A main file that was damaged or unreadable has been dealt with above, so only
    // one that read as Ok still has to be kept aside here.
    if (!fromBackup) {
        // The save file's first string is not this format: keep the file, then try its backup.
        if (reader.MainStatus() == engine::SaveStatus::Ok)
            KeepAside("does not start with the format version");
        engine::SaveReader backup = store_.OpenBackupReader(filename);
        if (backup.State() != engine::SaveReadState::Absent && CheckVersion(backup)) {
            LogEx::W(Log::to, Prefixed("loading the backup instead"));
            LogEx::L(Log::to, Prefixed("Open and Load File - " + filename));
            // Replaces the state of the rejected main file, so the report names the source that
            // was really loaded.
            report_.source = backup.State();
            // Passing true stops LoadAll from turning to the backup for failed parts, since it is
            // already reading it.
            LoadAll(backup, true);
            return true;
        }
    }
    LogEx::L(Log::to, Prefixed("Open New File - " + filename));
    InitOnCreated();
    return false;
}

void SaveData::KeepAside(const std::string& why) {
    std::string movedTo;
    const engine::SaveStatus status = store_.MoveAside(filename, &movedTo);
    if (status == engine::SaveStatus::Ok) {
        report_.movedAside = movedTo;
        LogEx::W(Log::to, Prefixed("the save file " + why + ": Move Aside File - " + movedTo));
    } else if (status != engine::SaveStatus::NotFound) {
        // NotFound does not lead here: with no file in place there is nothing a save could
        // overwrite. The block lasts until Init clears it in another Open.
        saveBlocked_ = true;
        LogEx::E(Log::to,
                 Prefixed("the save file " + why +
                          " and cannot be moved aside: saving is off until the next start, so that it is "
                          "not overwritten"));
    }
}

bool SaveData::CheckVersion(engine::SaveReader& reader) {
    std::string text;
    if (reader.ReadString(text) != engine::SaveStatus::Ok) {
        LogEx::L(Log::to, Prefixed("ReadString failed! - tag:'" + std::string(kVersionTag) + "'"));
        // Drops whatever a failed read may have left, so that it cannot be taken for a matching
        // version.
        text.clear();
    }
    const std::string read = VersionOf(text);
    if (read == formatVersion) return true;
    LogEx::L(Log::to, Prefixed("CheckVersion - format(" + formatVersion + ") != data(" + Shown(read) + ") "));
    return false;
}

void SaveData::LoadAll(engine::SaveReader& reader, bool fromBackup) {
    report_.loaded = true;
    version_ = formatVersion;
    // Each failed tag is kept with its index, because the backup's strings are looked up by
    // position and carry no tag names.
    std::vector<std::pair<size_t, std::string>> failed;
    for (size_t index = 1; index < tagSeq.size(); ++index) {
        const std::string& tag = tagSeq[index];
        std::string text;
        if (reader.ReadString(text) != engine::SaveStatus::Ok) {
            LogEx::L(Log::to, Prefixed("ReadString failed! - tag:'" + tag + "'"));
            failed.emplace_back(index, tag);
            continue;
        }
        std::string error;
        std::shared_ptr<UserData::IUserData> part = FromJson(text, typeMap.At(tag), &error);
        if (!part) {
            LogEx::W(Log::to, Prefixed("part '" + tag + "' cannot be read: " + error));
            failed.emplace_back(index, tag);
            continue;
        }
        // Reached only by parts that parsed; a failed tag keeps its null value until the backup or
        // InitOnLoaded fills it.
        dataMap.Set(tag, std::move(part));
    }
    reader.Close();
    // Recovery shortens the list to the tags the backup could not supply, so the loop below
    // reports just those as fresh.
    if (!failed.empty() && !fromBackup) RecoverFromBackup(failed);
    for (const auto& [index, tag] : failed) {
        LogEx::W(Log::to, Prefixed("part '" + tag + "' starts with new-player data"));
        report_.freshParts.push_back(tag);
    }
    InitOnLoaded();
}

void SaveData::RecoverFromBackup(std::vector<std::pair<size_t, std::string>>& failed) {
    engine::SaveReader backup = store_.OpenBackupReader(filename);
    if (backup.State() == engine::SaveReadState::Absent) return;
    // A backup of another format version is not used at all, since its strings might stand for
    // other parts.
    if (!CheckVersion(backup)) return;
    const std::vector<std::string>& strings = backup.Strings();
    std::vector<std::pair<size_t, std::string>> still;
    for (const auto& [index, tag] : failed) {
        std::shared_ptr<UserData::IUserData> part;
        std::string error;
        // The version is string 0 here too, so the second declared part has index 2 and is read
        // from strings[2]. A backup with too few strings leaves the part null, and the tag stays
        // in the failed list.
        if (index < strings.size()) part = FromJson(strings[index], typeMap.At(tag), &error);
        if (!part) {
            still.emplace_back(index, tag);
            continue;
        }
        dataMap.Set(tag, std::move(part));
        report_.partsFromBackup.push_back(tag);
        LogEx::W(Log::to, Prefixed("part '" + tag + "' was taken from the backup"));
    }
    failed = std::move(still);
}

void SaveData::InitData(const std::string& tag) {
    // The handler works on the part before it is stored. If it throws, the error is logged and the
    // part is stored as far as it was prepared, so the tag does not stay null.
    std::shared_ptr<UserData::IUserData> part = typeMap.At(tag).make();
    try {
        if (dataHandler != nullptr) dataHandler->InitSaveDataOnCreated(tag, *part);
    } catch (const std::exception& e) {
        LogEx::E(Log::to, Prefixed("part '" + tag + "' could not get its start data: " + e.what()));
    }
    dataMap.Set(tag, std::move(part));
}

void SaveData::InitOnCreated() {
    version_ = formatVersion;
    for (size_t index = 1; index < tagSeq.size(); ++index)
        InitData(tagSeq[index]);
}

void SaveData::InitOnLoaded() {
    for (size_t index = 1; index < tagSeq.size(); ++index) {
        // Builds only what neither the file nor the backup gave; loaded parts are left untouched.
        // This has to finish before the handler below, which is promised a full set.
        if (!dataMap.At(tagSeq[index])) InitData(tagSeq[index]);
    }
    try {
        if (dataHandler != nullptr) dataHandler->InitSaveDataOnLoaded(dataMap);
    } catch (const std::exception& e) {
        // An exception from the handler ends here, so Open still reports the save as loaded.
        LogEx::E(Log::to, Prefixed(std::string("preparing the loaded parts failed: ") + e.what()));
    }
}

SaveData::SaveResult SaveData::SaveAll() {
    {
        std::lock_guard<std::mutex> lock(LockObj());
        // Test and set happen under one lock, so of two simultaneous calls one proceeds and the
        // other returns at once instead of waiting.
        if (_saveInProgress) return SaveResult::Busy;
        _saveInProgress = true;
    }
    // The mark is cleared however the save ends, so a failed save never blocks later ones.
    struct ClearMark {
        // The guard is created only after the mark was claimed above, so a Busy return does not
        // clear the mark of the save still running.
        bool& mark;
        ~ClearMark() {
            std::lock_guard<std::mutex> lock(LockObj());
            mark = false;
        }
    } clearMark{_saveInProgress};

    if (!opened_) {
        LogEx::E(Log::to, "[SaveData] SaveAll before Open: nothing to write");
        return SaveResult::Failed;
    }
    if (saveBlocked_) {
        LogEx::E(Log::to, Prefixed("not saved: saving is off for this run (see the open's log)"));
        return SaveResult::Failed;
    }
    engine::SaveWriter writer = store_.OpenWriter(filename);
    // The version is written as a JSON string, quotes included, because VersionOf accepts nothing
    // else when the file is opened again.
    writer.WriteString(engine::DumpJson(engine::Json(version_)));
    bool allWritten = true;
    for (size_t index = 1; index < tagSeq.size(); ++index) {
        const std::string& tag = tagSeq[index];
        const UserData::IUserData* part = Item(tag);
        std::string error = "the part is missing";
        std::string text = part != nullptr ? ToJson(*part, &error) : std::string();
        // Empty text can serve as the failure sign because a written JSON value has at least one
        // character. The loop goes on after a failure, so one attempt logs every part that cannot
        // be written.
        if (text.empty()) {
            // The slot keeps its place so later parts do not shift; the file is not replaced anyway.
            LogEx::E(Log::to, Prefixed("WriteString failed! - tag:'" + tag + "', " + error));
            allWritten = false;
        }
        writer.WriteString(std::move(text));
    }
    if (!allWritten) {
        LogEx::E(Log::to, Prefixed("not saved: a part could not be written; the file keeps its last save"));
        writer.Close();
        return SaveResult::Failed;
    }
    // Reached only when each part gave its text, so a file with an empty slot does not replace the
    // last save.
    const engine::SaveStatus status = writer.Save();
    writer.Close();
    return status == engine::SaveStatus::Ok ? SaveResult::Saved : SaveResult::Failed;
}

std::string SaveData::ToJson(const UserData::IUserData& data, std::string* error) {
    try {
        return engine::DumpJson(data.ToJson(true));
    } catch (const std::exception& e) {
        // The exception becomes an empty result with its reason, which lets SaveAll log the tag
        // and carry on.
        UserData::PartJson::SetError(error, e.what());
        return {};
    }
}

std::shared_ptr<UserData::IUserData> SaveData::FromJson(std::string_view json, const UserData::PartType& type,
                                                        std::string* error) {
    if (json.empty()) {
        UserData::PartJson::SetError(error, "the part is empty");
        return nullptr;
    }
    if (!type) {
        UserData::PartJson::SetError(error, "the part has no class");
        return nullptr;
    }
    try {
        std::shared_ptr<UserData::IUserData> part = type.make();
        // A part that fails midway is dropped with its half-read values; callers receive a whole
        // part or null.
        if (!part->FromJson(json, error)) return nullptr;
        return part;
    } catch (const std::exception& e) {
        UserData::PartJson::SetError(error, e.what());
        return nullptr;
    }
}

bool SaveData::IsNeedSave() {
    const auto now = static_cast<float>(engine::Time::RealSinceStartup());
    // After a true answer at 10.0 s, a call at 10.4 s gives false and leaves the stamp alone, and
    // one at 10.6 s gives true. Only this method and Init set the stamp; SaveAll does not, so the
    // caller decides when to ask.
    if (now - timeLastSaved <= 0.5f) return false;
    timeLastSaved = now;
    return true;
}
