// UserData::IUserData: what every one of the 19 saved parts can do, for the save file, the cloud
// copy and the detached set of parts.
#pragma once

#include <string>
#include <string_view>

#include "engine/io/Json.h"

namespace UserData {

class IUserData {
public:
    virtual ~IUserData() = default;

    // Takes over every value of another part of the same class; a part of another class throws
    // std::invalid_argument and changes nothing.
    virtual void Copy(const IUserData& data) = 0;
    // Copy(*data); for null, Init() then SetStartData().
    virtual void Import(const IUserData* data) = 0;
    // Builds the empty containers (some parts also set start values here).
    virtual void Init() = 0;
    // The values of a new player.
    virtual void SetStartData() = 0;
    virtual void SetEmptyData() = 0;
    virtual void Print() = 0;
    // Runs once after the save file was loaded.
    virtual void OnLoaded() = 0;

    // The part's JSON: fields in declaration order, enums as numbers, maps in their order; members
    // whose value is null are written as null, or left out when writeNulls is false (the cloud copy).
    virtual engine::Json ToJson(bool writeNulls) const = 0;
    // Reads a part's JSON text into this part, which keeps its values when the read fails. False,
    // with the reason in error, when the text is no JSON object of the part or a value has the
    // wrong type or range; members the text lacks keep the values the part had.
    virtual bool FromJson(std::string_view text, std::string* error) = 0;
    virtual bool FromJsonValue(const engine::Json& json, std::string* error) = 0;

protected:
    IUserData() = default;
    IUserData(const IUserData&) = default;
    IUserData(IUserData&&) = default;
    IUserData& operator=(const IUserData&) = default;
    IUserData& operator=(IUserData&&) = default;
};

}  // namespace UserData
