// UserData::UserDataCore: a detached set of the 19 saved parts, and the cloud copy: one JSON object
// with a member per tag holding that part's JSON without its null members.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/save/IUserData.h"
#include "data/save/PartType.h"
#include "data/save/SavedParts.h"
#include "engine/io/Json.h"
#include "foundation/DicT.h"

namespace UserData {

class UserDataCore : public SavedPartGetters<UserDataCore> {
public:
    using Parts = DicT<std::shared_ptr<IUserData>>;
    using Types = DicT<PartType>;

    Parts db;     // tag -> part, in tag order
    Types types;  // tag -> class of the part

    // The 19 parts as their parameterless constructors make them.
    UserDataCore();

    IUserData* PartOf(std::string_view tag) const;
    IUserData* operator[](std::string_view tag) const { return PartOf(tag); }

    void ForEachData(const std::function<void(IUserData&)>& proc) const;
    void ForEachData(const std::function<void(const std::string&, IUserData&)>& proc) const;
    void InitDatas();
    void SetStartData();
    void SetEmptyData();
    void Print();
    // Every part copies (imports) the part of the same tag of other.
    void Copy(const UserDataCore& other);
    void Import(const UserDataCore& other);
    // Every member of a cloud-copy object imported into the part of its tag, all or nothing.
    void Import(const engine::Json& other);

    // The cloud copy of a tag -> part map: compact, null members left out.
    static std::string ToJson(const Parts& datas);
    static std::string ToJson(const UserDataCore& core) { return ToJson(core.db); }

    // The parts a cloud copy names, read into fresh parts of their classes. Throws
    // std::invalid_argument when the text is no JSON object, names a tag that is no saved part,
    // holds a member that is no object, or a part cannot be read; nothing is imported then.
    static Parts ReadCloud(std::string_view json, const Types& types);
    static Parts ReadCloud(const engine::Json& json, const Types& types);
    // Imports a cloud copy into the given parts: the parts it names copy what it holds, the others
    // stay as they are. Everything is read first, so a bad copy leaves every part untouched.
    static void FromJson(std::string_view json, Parts& datas, const Types& types);
    static void FromJson(std::string_view json, UserDataCore& core) { FromJson(json, core.db, core.types); }
    // A new detached set holding a cloud copy; null for an empty text. Throws as ReadCloud does.
    static std::unique_ptr<UserDataCore> FromJsonToCore(std::string_view json);
};

}  // namespace UserData
