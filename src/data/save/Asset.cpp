// The assets part: its arithmetic, the kind names, a new player's amounts and the scratch maps.
#include "data/save/Asset.h"

#include <cstdint>

#include "data/tables/Rules.h"
#include "foundation/LogEx.h"
#include "foundation/ObjectPool.h"
#include "foundation/RunState.h"

namespace UserData {
namespace {

// The scratch maps of one run, made on first use.
struct TempAssets {
    ObjectPool<Asset> pool{10, 0};
};

}  // namespace

std::shared_ptr<Asset> Asset::GetTemp() {
    std::shared_ptr<Asset> temp = RunState<TempAssets>().pool.Get();
    // Cleared on the way out, because ReleaseTemp puts a map back with its amounts still in it.
    temp->ClearVals();
    return temp;
}

void Asset::ReleaseTemp(std::shared_ptr<Asset> tempAsset) {
    if (tempAsset) RunState<TempAssets>().pool.Put(std::move(tempAsset));
}

// Takes the 64-bit result, since a sum already cut to 32 bits would have wrapped and could no
// longer be recognised as too large.
int32_t Asset::Saturate(const std::string& kind, int64_t value) {
    if (value > INT32_MAX) {
        LogEx::W(Log::Asset, "{0} would reach {1}: held at {2}", kind, value, INT32_MAX);
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        LogEx::W(Log::Asset, "{0} would reach {1}: held at {2}", kind, value, INT32_MIN);
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

int32_t Asset::AddVal(const std::string& kind, int32_t value) {
    // Widened before adding: 2147483000 plus 1000 gives 2147484000, which is stored as 2147483647.
    return Set(kind, Saturate(kind, static_cast<int64_t>(Get(kind)) + value));
}

int32_t Asset::SubVal(const std::string& kind, int32_t value) {
    // Subtracts directly instead of adding -value, as the lowest 32-bit number has no positive
    // counterpart. Going below zero is allowed: 5 minus 8 stores -3.
    return Set(kind, Saturate(kind, static_cast<int64_t>(Get(kind)) - value));
}

AssetKind Asset::ConvKind(std::string_view assetStr) {
    // NONE and MAX are left out, so their names count as errors too. A new currency must be added
    // here to be convertible.
    for (AssetKind kind : {AssetKind::gold, AssetKind::diamond, AssetKind::key, AssetKind::star,
                           AssetKind::pvpBoxKey, AssetKind::trapPassPoint, AssetKind::bluePotion}) {
        if (engine::EnumName(kind) == assetStr) return kind;
    }
    LogEx::E(Log::to, "애셋이 아닌걸 변환하라고 하면 바로 죽어야지!! - '{0}'", std::string(assetStr));
    return AssetKind::NONE;
}

void Asset::SetStartData() {
    const Tables::Rules::Data& rules = Tables::Rules::Db().data;
    Set(AssetKind::gold, rules.startGold);
    Set(AssetKind::diamond, rules.startDiamond);
    Set(AssetKind::key, rules.startKey);
    // Zeros are written out so that amounts from earlier play do not survive.
    Set(AssetKind::star, 0);
    Set(AssetKind::pvpBoxKey, 0);
    Set(AssetKind::trapPassPoint, 0);
    Set(AssetKind::bluePotion, 0);
}

}  // namespace UserData
