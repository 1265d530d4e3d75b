// UserData::DicTUD<T>: a text-keyed collection of records that is a saved part. The records are
// shared objects, so a copied collection holds the same records as its source, and an absent
// record reads as null unless a part gives another default.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/save/IUserData.h"
#include "data/save/PartJson.h"
#include "engine/io/Json.h"
#include "foundation/DicT.h"

namespace UserData {

template <class T>
class DicTUD : public DicT<std::shared_ptr<T>>, public IUserData {
public:
    using Record = std::shared_ptr<T>;
    using Base = DicT<Record>;
    using Map = engine::Dictionary<std::string, Record>;

    DicTUD() = default;
    explicit DicTUD(int32_t capacity) : Base(capacity) {}
    explicit DicTUD(const Map& src) : Base(src) {}
    template <class... A>
    explicit DicTUD(DicArgsTag tag, A&&... args) : Base(tag, std::forward<A>(args)...) {}

    // Empties this collection, then stores every pair of the other in its order: both then hold
    // the same record objects.
    void Copy(const IUserData& data) override {
        const DicTUD& source = PartJson::As<DicTUD>(data);
        if (&source != this) Base::Set(static_cast<const Map&>(source));
    }
    void Import(const IUserData* data) override {
        if (data != nullptr) {
            Copy(*data);
        } else {
            Init();
            SetStartData();
        }
    }
    void Init() override { Base::Clear(); }
    void SetStartData() override { Base::Clear(); }
    void SetEmptyData() override { Base::Clear(); }
    void Print() override {}
    void OnLoaded() override {}

    // One member per entry, the key as its name.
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
