// The assets part: its arithmetic, the kind names and a new player's amounts.
#include "data/save/Asset.h"

#include "data/tables/Rules.h"
#include "foundation/LogEx.h"

namespace UserData {

namespace {

int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

}  // namespace

int32_t Asset::AddVal(const std::string& kind, int32_t value) {
    return Set(kind, Wrap(static_cast<int64_t>(Get(kind)) + value));
}

int32_t Asset::SubVal(const std::string& kind, int32_t value) {
    return Set(kind, Wrap(static_cast<int64_t>(Get(kind)) - value));
}

AssetKind Asset::ConvKind(std::string_view assetStr) {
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
    Set(AssetKind::star, 0);
    Set(AssetKind::pvpBoxKey, 0);
    Set(AssetKind::trapPassPoint, 0);
    Set(AssetKind::bluePotion, 0);
}

}  // namespace UserData
