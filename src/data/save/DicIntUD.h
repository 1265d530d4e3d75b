// UserData::DicIntUD: a text-keyed map of 32-bit counts (DicInt) that is a saved part. No part of
// the save is one; it is kept for parts that count by key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/save/IUserData.h"
#include "data/save/PartJson.h"
#include "engine/io/Json.h"
#include "foundation/DicInt.h"

namespace UserData {

class DicIntUD : public DicInt, public IUserData {
public:
    using Map = engine::Dictionary<std::string, int32_t>;
    using DicInt::DicInt;
    DicIntUD() = default;

    void Copy(const IUserData& data) override {
        const DicIntUD& source = PartJson::As<DicIntUD>(data);
        if (&source != this) DicInt::Set(static_cast<const Map&>(source));
    }
    void Import(const IUserData* data) override {
        if (data != nullptr) {
            Copy(*data);
        } else {
            Init();
            SetStartData();
        }
    }
    void Init() override { Clear(); }
    void SetStartData() override {}
    void SetEmptyData() override { Clear(); }
    void Print() override {}
    void OnLoaded() override {}

    engine::Json ToJson(bool writeNulls) const override {
        return PartJson::Write(static_cast<const Map&>(*this), writeNulls);
    }
    bool FromJson(std::string_view text, std::string* error) override {
        return PartJson::ReadText(text, static_cast<Map&>(*this), error);
    }
    bool FromJsonValue(const engine::Json& json, std::string* error) override {
        return PartJson::ReadValue(json, static_cast<Map&>(*this), error);
    }
};

}  // namespace UserData
