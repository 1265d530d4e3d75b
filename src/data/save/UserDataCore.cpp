// The detached set of parts and the reading and writing of the cloud copy.
#include "data/save/UserDataCore.h"

#include <stdexcept>

#include "engine/io/JsonReader.h"

namespace UserData {

namespace {

// Tags and member names in messages are cut short: the text came from outside.
std::string Quoted(std::string_view text) {
    constexpr size_t kMax = 40;
    std::string shown(text.substr(0, kMax));
    if (text.size() > kMax) shown += "...";
    return "'" + shown + "'";
}

void ImportAll(const UserDataCore::Parts& read, UserDataCore::Parts& datas) {
    // All tags are checked before the first import, so an unknown one throws while every part is
    // still unchanged. Merging the two loops would leave a half-imported set.
    for (const auto& [tag, part] : read) {
        if (!datas.Contains(tag))
            throw std::invalid_argument("the cloud copy names " + Quoted(tag) + ", which these parts lack");
    }
    for (const auto& [tag, part] : read)
        datas.At(tag)->Import(part.get());
}

}  // namespace

UserDataCore::UserDataCore() {
    // Both maps are filled from the same list, so each part in db has its class in types under the
    // same tag; reading a cloud copy relies on that to build fresh parts.
    for (const auto& [tag, type] : SavedParts())
        db.Add(tag, type.make());
    for (const auto& [tag, type] : SavedParts())
        types.Add(tag, type);
}

IUserData* UserDataCore::PartOf(std::string_view tag) const {
    // An unknown tag and an entry holding null both give null.
    const std::shared_ptr<IUserData>* part = db.Find(tag);
    return part != nullptr ? part->get() : nullptr;
}

void UserDataCore::ForEachData(const std::function<void(IUserData&)>& proc) const {
    // Parts are dereferenced unchecked here and in the overload below, so db must not hold a null
    // part.
    for (const auto& [tag, part] : db)
        proc(*part);
}

void UserDataCore::ForEachData(const std::function<void(const std::string&, IUserData&)>& proc) const {
    for (const auto& [tag, part] : db)
        proc(tag, *part);
}

void UserDataCore::InitDatas() {
    ForEachData([](IUserData& part) { part.Init(); });
}

void UserDataCore::SetStartData() {
    ForEachData([](IUserData& part) { part.SetStartData(); });
}

void UserDataCore::SetEmptyData() {
    ForEachData([](IUserData& part) { part.SetEmptyData(); });
}

void UserDataCore::Print() {
    ForEachData([](IUserData& part) { part.Print(); });
}

void UserDataCore::Copy(const UserDataCore& other) {
    for (const auto& [tag, part] : db) {
        // A part that other lacks keeps its contents. Import below differs: it passes the null on,
        // and a part using the shared UserData::Import then goes back to its start data.
        if (IUserData* source = other.PartOf(tag)) part->Copy(*source);
    }
}

void UserDataCore::Import(const UserDataCore& other) {
    for (const auto& [tag, part] : db)
        part->Import(other.PartOf(tag));
}

void UserDataCore::Import(const engine::Json& other) {
    // ReadCloud finishes, or throws, before ImportAll touches db.
    ImportAll(ReadCloud(other, types), db);
}

std::string UserDataCore::ToJson(const Parts& datas) {
    engine::Json object = engine::Json::object();
    // A null part is written as a JSON null. ReadCloud refuses such a member, since it accepts
    // only objects, so a map meant to be read back must have every part set.
    for (const auto& [tag, part] : datas)
        object[tag] = part ? part->ToJson(false) : engine::Json(nullptr);
    return engine::DumpJson(object);
}

UserDataCore::Parts UserDataCore::ReadCloud(std::string_view json, const Types& types) {
    std::string error;
    std::optional<engine::Json> parsed = engine::ParseJson(json, &error);
    // The parser's own message is kept in the exception, so the caller can tell where the text
    // broke.
    if (!parsed) throw std::invalid_argument("the cloud copy is no JSON: " + error);
    return ReadCloud(*parsed, types);
}

UserDataCore::Parts UserDataCore::ReadCloud(const engine::Json& json, const Types& types) {
    if (!json.is_object())
        throw std::invalid_argument(std::string("the cloud copy is ") + engine::JsonReader::TypeText(json) +
                                    ", not an object of parts");
    Parts read;
    for (const auto& [tag, value] : json.items()) {
        const PartType* type = types.Find(tag);
        // A tag whose type entry tests false is refused like an unknown tag, because no part could
        // be made from it.
        if (type == nullptr || !*type)
            throw std::invalid_argument("the cloud copy names no saved part " + Quoted(tag));
        if (!value.is_object())
            throw std::invalid_argument("the cloud copy's " + Quoted(tag) + " is " +
                                        engine::JsonReader::TypeText(value) + ", not an object");
        // Each member is read into a new part, never into a live one. If the third of five members
        // fails, the two already read are discarded with the local map.
        std::shared_ptr<IUserData> part = type->make();
        std::string partError;
        if (!part->FromJsonValue(value, &partError))
            throw std::invalid_argument("the cloud copy's " + Quoted(tag) + " cannot be read: " + partError);
        read.Set(tag, std::move(part));
    }
    return read;
}

void UserDataCore::FromJson(std::string_view json, Parts& datas, const Types& types) {
    ImportAll(ReadCloud(json, types), datas);
}

std::unique_ptr<UserDataCore> UserDataCore::FromJsonToCore(std::string_view json) {
    if (json.empty()) return nullptr;
    auto core = std::make_unique<UserDataCore>();
    // Parts the copy does not name stay as the constructor made them; they are not given start
    // data. If this throws, the unique_ptr frees the half-built set.
    FromJson(json, *core);
    return core;
}

}  // namespace UserData
