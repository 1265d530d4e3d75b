// UserData::Dicset<T>: a text-keyed map of numbers that is a saved part, with the per-kind
// arithmetic its concrete part supplies (the assets are one).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "data/save/IUserData.h"
#include "data/save/PartJson.h"
#include "engine/base/Dictionary.h"
#include "engine/io/Json.h"
#include "foundation/DicJson.h"
#include "foundation/TextForm.h"

namespace UserData {

template <class T>
class Dicset : public engine::Dictionary<std::string, T>, public IUserData {
public:
    using Map = engine::Dictionary<std::string, T>;

    Dicset() = default;
    explicit Dicset(int32_t capacity) : Map(static_cast<size_t>(capacity < 0 ? 0 : capacity)) {}
    explicit Dicset(const Map& src) : Map(src) {}

    // Empties, then adds every pair of the other part in its order.
    void Copy(const IUserData& data) override {
        const Dicset& source = PartJson::As<Dicset>(data);
        if (&source == this) return;
        ClearVals();
        for (const auto& [key, value] : source)
            Map::Set(key, value);
    }
    void Import(const IUserData* data) override {
        if (data != nullptr) {
            Copy(*data);
        } else {
            Init();
            SetStartData();
        }
    }
    void Init() override { ClearVals(); }
    void SetStartData() override {}
    void SetEmptyData() override { ClearVals(); }
    void Print() override {}
    void OnLoaded() override {}

    Dicset& ClearVals() {
        Map::Clear();
        return *this;
    }

    virtual bool HasValue(std::string_view kind) const = 0;
    virtual bool IsEqual(std::string_view kind, T val) const = 0;
    virtual T AddVal(const std::string& kind, T value) = 0;
    virtual T SubVal(const std::string& kind, T value) = 0;

    // True as soon as one key has a value, walking in order.
    bool HasValues() const {
        for (const auto& entry : *this) {
            if (HasValue(entry.first)) return true;
        }
        return false;
    }
    // Same count, and IsEqual holds for every pair of r (so a kind missing here reads as zero).
    bool CheckEqual(const Dicset& r) const {
        if (this->Count() != r.Count()) return false;
        for (const auto& [key, value] : r) {
            if (!IsEqual(key, value)) return false;
        }
        return true;
    }
    // The stored value, or zero for a missing kind; nothing is stored.
    T Get(std::string_view kind) const {
        const T* stored = Map::Find(kind);
        return stored != nullptr ? *stored : T{};
    }
    T Set(const std::string& kind, T value) {
        Map::Set(kind, value);
        return value;
    }
    template <class R>
    Dicset& Set(const R& r) {
        ClearVals();
        for (const auto& [key, value] : r)
            Set(key, value);
        return *this;
    }
    template <class R>
    Dicset& AddVals(const R& r) {
        for (const auto& [key, value] : r)
            AddVal(key, value);
        return *this;
    }
    template <class R>
    Dicset& SubVals(const R& r) {
        for (const auto& [key, value] : r)
            SubVal(key, value);
        return *this;
    }
    Dicset& Import(const Map& r) { return Set(r); }

    // Indented JSON, two spaces a level.
    std::string ToString() const { return engine::DumpJson(ToJson(true), {.indent = 2}); }

    static void Add(Dicset& res, const Map& a, const Map& b) {
        res.Set(a);
        res.AddVals(b);
    }
    static void Sub(Dicset& res, const Map& a, const Map& b) {
        res.Set(a);
        res.SubVals(b);
    }
    // A key object's text form: an enum member's name, a number's digits.
    template <class K>
    static std::string ConvStr(const K& kind) {
        return FoundationDetail::ToText(kind);
    }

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
