// UserData::Asset: what the player holds of each currency, a map from an AssetKind member name to
// a 32-bit amount; an absent kind reads as 0. Amounts have no floor: spending screens check first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "data/save/AssetKind.h"
#include "data/save/Dicset.h"
#include "foundation/DicT.h"

namespace UserData {

class Asset : public Dicset<int32_t> {
public:
    Asset() : Dicset<int32_t>(8) {}
    explicit Asset(const Map& src) : Dicset<int32_t>(src) {}
    // Key, amount, key, amount ...; an odd last argument is ignored.
    template <class... A>
    explicit Asset(DicArgsTag, A&&... args) : Dicset<int32_t>(8) {
        SetPairs(std::forward<A>(args)...);
    }

    using Dicset<int32_t>::Get;
    using Dicset<int32_t>::Set;
    int32_t Get(AssetKind kind) const { return Get(Key(kind)); }
    int32_t Set(AssetKind kind, int32_t value) { return Set(Key(kind), value); }
    int32_t AddVal(AssetKind kind, int32_t value) { return AddVal(Key(kind), value); }
    int32_t SubVal(AssetKind kind, int32_t value) { return SubVal(Key(kind), value); }

    // The old amount plus or minus value, stored and returned. A result past the 32-bit range is
    // held at the nearest end of the range and logged, never wrapped to the other sign.
    int32_t AddVal(const std::string& kind, int32_t value) override;
    int32_t SubVal(const std::string& kind, int32_t value) override;
    bool HasValue(std::string_view kind) const override { return Get(kind) > 0; }
    bool IsEqual(std::string_view kind, int32_t val) const override { return Get(kind) == val; }
    bool CheckEnough(AssetKind kind, int32_t amount) const { return Get(kind) >= amount; }
    bool CheckEnough(std::string_view kind, int32_t amount) const { return Get(kind) >= amount; }

    int32_t gold() const { return Get(AssetKind::gold); }
    int32_t diamond() const { return Get(AssetKind::diamond); }
    int32_t key() const { return Get(AssetKind::key); }
    int32_t star() const { return Get(AssetKind::star); }
    int32_t pvpBoxKey() const { return Get(AssetKind::pvpBoxKey); }
    int32_t trapPassPoint() const { return Get(AssetKind::trapPassPoint); }
    int32_t bluePotion() const { return Get(AssetKind::bluePotion); }
    void SetGold(int32_t value) { Set(AssetKind::gold, value); }
    void SetDiamond(int32_t value) { Set(AssetKind::diamond, value); }
    void SetKey(int32_t value) { Set(AssetKind::key, value); }
    void SetStar(int32_t value) { Set(AssetKind::star, value); }
    void SetPvpBoxKey(int32_t value) { Set(AssetKind::pvpBoxKey, value); }
    void SetTrapPassPoint(int32_t value) { Set(AssetKind::trapPassPoint, value); }
    void SetBluePotion(int32_t value) { Set(AssetKind::bluePotion, value); }

    // The kind of an exact member name of the seven amounts; any other text logs an error and is NONE.
    static AssetKind ConvKind(std::string_view assetStr);
    static std::string Key(AssetKind kind) { return ConvStr(kind); }

    // A scratch map for a sum or a difference, taken empty from the run's pool of ten (a new one
    // when all are out). Give it back with ReleaseTemp once, when done with it.
    static std::shared_ptr<Asset> GetTemp();
    static void ReleaseTemp(std::shared_ptr<Asset> tempAsset);

    // Gold, diamonds and keys of the rules table, then 0 of the four other kinds; other keys stay.
    void SetStartData() override;

private:
    void SetPairs() {}
    template <class V>
    void SetPairs(V&& /*oddLast*/) {}
    template <class K, class V, class... Rest>
    void SetPairs(K&& kind, V&& amount, Rest&&... rest) {
        if constexpr (std::is_same_v<std::remove_cvref_t<K>, AssetKind>) {
            Set(kind, static_cast<int32_t>(amount));
        } else {
            Set(std::string(kind), static_cast<int32_t>(amount));
        }
        SetPairs(std::forward<Rest>(rest)...);
    }
    // value, or the end of the 32-bit range it passed (with a warning naming the kind).
    static int32_t Saturate(const std::string& kind, int64_t value);
};

}  // namespace UserData
