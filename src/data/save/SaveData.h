// SaveData: a store of ordered tags over the crash-safe save-file store: the format version first,
// then one saved part per tag as JSON text, in declaration order. It checks the version, loads the
// parts or builds fresh ones, and writes them all back.
//
// What a damaged file costs: a save file that is not read whole, or whose first string is not the
// format version, is moved aside (never deleted) before anything can replace it, and its backup is
// tried; a part that cannot be read is taken from the backup when the backup holds it, and starts
// with new-player data only when it does not. Every such step is logged with the file's name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/IUserData.h"
#include "data/save/PartType.h"
#include "engine/io/SaveFileStore.h"
#include "engine/io/SaveReader.h"
#include "engine/io/SaveStatus.h"
#include "foundation/DicT.h"

class SaveData {
public:
    using Parts = DicT<std::shared_ptr<UserData::IUserData>>;
    using AddTagDelegate = std::function<void(const std::string& tag, const UserData::PartType& dataType)>;

    // The owner's callbacks.
    class IDataHandler {
    public:
        virtual ~IDataHandler() = default;
        // Declares the tags, in file order after "version", by calling addTag once per tag.
        virtual void InitSaveDataTag(const AddTagDelegate& addTag) = 0;
        // A part was just built for a tag that had no value: prepare it.
        virtual void InitSaveDataOnCreated(const std::string& tag, UserData::IUserData& data) = 0;
        // Every part exists after a load.
        virtual void InitSaveDataOnLoaded(Parts& db) = 0;
    };

    enum class SaveResult {
        Saved,
        Busy,    // a save was being written: nothing was written (it holds the same values)
        Failed,  // nothing replaced the file, which keeps its last save (the log says why)
    };

    // How the last Open went.
    struct OpenReport {
        bool loaded = false;  // an existing save was loaded
        engine::SaveReadState source = engine::SaveReadState::Absent;
        std::string movedAside;                    // name the save file was moved to, if it was
        std::vector<std::string> partsFromBackup;  // tags read from the backup
        std::vector<std::string> freshParts;       // tags that got new-player data on a load
    };

    static constexpr const char* kVersionTag = "version";

    // A store over the player's data folder.
    SaveData();
    explicit SaveData(engine::SaveFileStore store);

    // True when an existing save of this version was loaded; false when a new set of values was
    // built (nothing is written until the first SaveAll). Only the untagged order is kept:
    // tagAccessMode is accepted for the caller's sake and stores nothing more.
    bool Open(const std::string& filename, const std::string& formatVersion, bool tagAccessMode,
              IDataHandler* dataHandler);
    // Writes the version and every part, in tag order, replacing the file crash-safely.
    SaveResult SaveAll();

    // The part of a tag; null for "version" and for tags not declared.
    UserData::IUserData* Item(std::string_view tag) const;
    void SetItem(const std::string& tag, std::shared_ptr<UserData::IUserData> data);
    const std::string& Version() const { return version_; }
    // The tags in file order, "version" first.
    const std::vector<std::string>& keys() const { return tagSeq; }
    Parts& values() { return dataMap; }
    bool HasTag(std::string_view tag) const;
    void AddTag(const std::string& tag, const UserData::PartType& type);

    // The compact JSON text of a part; "" when it cannot be written.
    static std::string ToJson(const UserData::IUserData& data, std::string* error = nullptr);
    // A part of the type read from its JSON text; null, with the reason in error, when the text is
    // empty, null or not this part's JSON.
    static std::shared_ptr<UserData::IUserData> FromJson(std::string_view json,
                                                         const UserData::PartType& type,
                                                         std::string* error = nullptr);

    // True, and restamped, when more than 0.5 s of real time passed since the last true answer.
    bool IsNeedSave();
    void Dump() const {}

    const OpenReport& LastOpen() const { return report_; }
    const std::string& Filename() const { return filename; }
    const engine::SaveFileStore& Store() const { return store_; }
    // False once a save file that could not be read could not be moved aside either: saving then
    // stays off for this run so that the unread file is never overwritten.
    bool CanSave() const { return opened_ && !saveBlocked_; }

private:
    void Init(const std::string& name, const std::string& version, bool tagAccess, IDataHandler* handler);
    // Reads the first string as the format version's JSON text; logs a mismatch.
    bool CheckVersion(engine::SaveReader& reader);
    void LoadAll(engine::SaveReader& reader, bool fromBackup);
    // Parts that failed to load, taken from the backup where it holds them readable.
    void RecoverFromBackup(std::vector<std::pair<size_t, std::string>>& failed);
    void InitOnCreated();
    void InitOnLoaded();
    void InitData(const std::string& tag);
    // Moves the save file aside; when that fails, saving is switched off for this run.
    void KeepAside(const std::string& why);
    std::string Prefixed(std::string_view text) const;
    static std::mutex& LockObj();

    std::string formatVersion;
    bool tagAccessMode = false;
    std::string filename;
    std::vector<std::string> tagSeq;
    DicT<UserData::PartType> typeMap;
    Parts dataMap;
    std::string version_;
    IDataHandler* dataHandler = nullptr;
    float timeLastSaved = 0;
    bool _saveInProgress = false;

    engine::SaveFileStore store_;
    OpenReport report_;
    bool opened_ = false;
    bool saveBlocked_ = false;
};
