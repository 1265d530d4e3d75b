// Tables::LuckyBox: the lucky boxes offered after a won stage or PVP match, keyed by box id, with
// the rows of each offering grouped in the text; the weighted picks of one set of boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/Reward.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/text/EnumNames.h"

namespace Tables {

// The offering a box belongs to (LuckyBox::BoxKind).
enum class LuckyBoxKind : int32_t { normal = 0, middleBoss = 1, boss = 2, pvp = 3, Max = 4 };
DEEPVAULT_ENUM_NAMES(LuckyBoxKind, normal, middleBoss, boss, pvp, Max)

struct LuckyBoxData {
    std::string id;
    LuckyBoxKind boxKind = LuckyBoxKind::normal;
    int32_t ratio = 0;       // pick weight within its kind
    std::string rewardKind;  // Reward::Kind member name
    std::string rewardId;
    int32_t minRewardCount = 0;  // both ends given
    int32_t maxRewardCount = 0;
    int32_t duplicateLimit = 0;  // times the box may appear among one set of picks

    // A new reward of the content with a count drawn in [minRewardCount, maxRewardCount]. A kind
    // name that names no Reward::Kind gives kind None (logged), which credits nothing.
    Reward GetReward() const;

    DEEPVAULT_JSON_FIELDS(id, boxKind, ratio, rewardKind, rewardId, minRewardCount, maxRewardCount,
                          duplicateLimit)
};

struct LuckyBoxDataSet : DataBase {
    engine::Dictionary<std::string, LuckyBoxData> data;
    engine::Dictionary<LuckyBoxKind, std::vector<LuckyBoxData>> datas;  // keyed by BoxKind names

    void Init(int32_t dataCount) override {
        Reset(data, dataCount);
        datas.Clear();
    }
    DEEPVAULT_JSON_FIELDS(version, data, datas)
};

class LuckyBox : public TableBase<LuckyBox, LuckyBoxDataSet> {
public:
    static constexpr TableKind kKind = TableKind::LuckyBox;
    using Data = LuckyBoxData;
    using BoxKind = LuckyBoxKind;

    // The row; null after the error "[Table] Key Not Found <id>".
    static const Data* Get(std::string_view id);
    // getBoxCount box ids of one offering, drawn by ratio in the order drawn; an id comes at most
    // duplicateLimit times. Drawing again on a box at its limit is the same as drawing among the
    // boxes still under theirs, which is what is done, so the draw always ends: when no box can
    // come any more (the limits add up to fewer than getBoxCount, or every weight left is 0),
    // or the offering has no rows in the text, the error is logged and the shorter list given.
    static std::vector<std::string> PickLuckBoxes(BoxKind kind, int32_t getBoxCount);
};

}  // namespace Tables
