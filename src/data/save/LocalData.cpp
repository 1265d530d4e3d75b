// LocalData: the 19 parts of the save, their load-time repairs and the guarded cloud import.
#include "data/save/LocalData.h"

#include <stdexcept>

#include "data/save/UserDataCheck.h"
#include "data/save/UserDataCore.h"
#include "engine/io/SaveFileStore.h"
#include "foundation/LogEx.h"

// Ties the live parts of the save to the store that reads and writes their file. Open hands this
// object to the store as its handler, and the InitSaveData callbacks declare the parts, fill fresh
// ones and repair loaded ones. Afterwards datas maps each tag to its part, which PartOf, ToJson
// and FromJson work on. ResetData and Close drop only db, so datas still holds its parts until the
// next Open, while SaveAll fails without a store.
bool LocalData::Open(const std::string& identifier) {
    db = std::make_unique<SaveData>();
    const bool loaded = db->Open(MakeFileName(identifier), DATA_VERSION, false, this);
    datas.Clear();
    types.Clear();
    for (const auto& [tag, type] : UserData::SavedParts()) {
        UserData::IUserData* part = db->Item(tag);
        // A tag without a part is still entered, with a null pointer, which is why the loops over
        // datas test each part first.
        datas.Set(tag, part != nullptr ? db->values().At(tag) : nullptr);
        types.Set(tag, type);
    }
    return loaded;
}

SaveData::SaveResult LocalData::SaveAll() {
    if (!db) {
        LogEx::E(Log::UD, "SaveAll without an open save file: nothing written");
        return SaveData::SaveResult::Failed;
    }
    return db->SaveAll();
}

UserData::IUserData* LocalData::PartOf(std::string_view tag) const {
    const std::shared_ptr<UserData::IUserData>* part = datas.Find(tag);
    return part != nullptr ? part->get() : nullptr;
}

std::string LocalData::ToJson() const {
    return UserData::UserDataCore::ToJson(datas);
}

std::string LocalData::BeforeCloudFileName() const {
    return (db ? db->Filename() : std::string("UserData")) + "-before-cloud";
}

void LocalData::FromJson(std::string_view json) {
    // The copy is read into parts of its own, so a throw from any check below leaves datas
    // untouched.
    UserData::UserDataCore::Parts read = UserData::UserDataCore::ReadCloud(json, types);
    // The parts as they would be after the import: the copy's where it has one, else the live ones.
    UserData::UserDataCheck::PartLookup merged = [&](std::string_view tag) -> UserData::IUserData* {
        if (const auto* part = read.Find(tag)) return part->get();
        return PartOf(tag);
    };
    std::vector<std::string> problems = UserData::UserDataCheck::FindUnknownIds(merged);
    if (!problems.empty()) {
        std::string text = "the cloud copy does not fit the design tables: " + problems.front();
        // With three problems the text quotes the first and ends in "(and 2 more)".
        if (problems.size() > 1) text += " (and " + std::to_string(problems.size() - 1) + " more)";
        throw std::invalid_argument(text);
    }
    // This loop finishes before the first Import, because a throw halfway through importing would
    // leave old and new parts mixed.
    for (const auto& [tag, part] : read) {
        if (!datas.Contains(tag))
            throw std::invalid_argument("the cloud copy names a part the save lacks: " + tag);
    }
    // Without a store that can save, the backup is skipped and the import still goes on.
    if (db && db->CanSave()) {
        engine::SaveFileStore store = db->Store();
        std::vector<std::string> strings;
        strings.push_back(engine::DumpJson(engine::Json(db->Version())));
        // After the version comes one string per entry of datas, in its order. A null part adds an
        // empty string, so the later parts keep their positions.
        for (const auto& [tag, part] : datas)
            strings.push_back(part ? SaveData::ToJson(*part) : std::string());
        if (store.Write(BeforeCloudFileName(), strings) != engine::SaveStatus::Ok)
            throw std::runtime_error("the local save could not be kept, so the cloud copy was not imported");
    }
    // Import fills the existing objects instead of swapping the pointers, so a pointer taken
    // earlier from PartOf still leads to the live part.
    for (const auto& [tag, part] : read)
        datas.At(tag)->Import(part.get());
    LogEx::L(Log::UD, "cloud copy imported: {0} parts", static_cast<int32_t>(read.Count()));
}

// While a store is open the account name is not looked at: the open file is the one deleted.
void LocalData::RemoveData(const std::string& account) {
    if (db) {
        ResetData();
        return;
    }
    if (!engine::SaveFileStore::IsValidName(account)) {
        LogEx::E(Log::UD, "RemoveData refused a name that is not a plain file name of the data folder");
        return;
    }
    engine::SaveFileStore store = engine::SaveFileStore::InDataFolder();
    if (store.Exists(account)) store.Remove(account);
}

void LocalData::ResetData() {
    if (!db) return;
    const engine::SaveFileStore& store = db->Store();
    if (store.Exists(db->Filename())) store.Remove(db->Filename());
    // Released last, because the store and the file name above are taken from db.
    db.reset();
}

// Changes the parts in memory and makes no save call, so the file keeps the old progress until the
// next save.
void LocalData::ResetAllData() {
    for (const auto& [tag, part] : datas) {
        if (part) part->SetStartData();
    }
}

void LocalData::Close() {
    if (!db) return;
    db->SaveAll();
    db.reset();
}

void LocalData::PrintAll() {
    for (const auto& [tag, part] : datas) {
        if (part) part->Print();
    }
}

void LocalData::InitSaveDataTag(const SaveData::AddTagDelegate& addTag) {
    for (const auto& [tag, type] : UserData::SavedParts())
        addTag(tag, type);
}

void LocalData::InitSaveDataOnCreated(const std::string& /*tag*/, UserData::IUserData& data) {
    data.Init();
    data.SetStartData();
}

void LocalData::InitSaveDataOnLoaded(SaveData::Parts& loaded) {
    // Ids a table update dropped are repaired before any screen can trip over them.
    UserData::UserDataCheck::Repair([&](std::string_view tag) -> UserData::IUserData* {
        const std::shared_ptr<UserData::IUserData>* part = loaded.Find(tag);
        return part != nullptr ? part->get() : nullptr;
    });
    // OnLoaded waits until Repair is through, so each part sees repaired ids, its own and those of
    // other parts.
    for (const auto& [tag, part] : loaded) {
        if (part) part->OnLoaded();
    }
}
