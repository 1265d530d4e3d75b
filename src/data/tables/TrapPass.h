// Tables::TrapPass: the steps of the trap pass in order, each with the pass points it needs, the
// diamonds that buy missing points, and a reward on the free and on the bought track.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/save/Pass.h"
#include "data/save/Reward.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"

namespace Tables {

struct TrapPassData {
    int32_t index = 0;            // from 0
    int32_t reqDia = 0;           // diamonds per missing pass point when buying the way to the next step
    std::string gradeSpriteName;  // trap-pass atlas
    Reward passReward;            // bought-pass track
    Reward normalReward;          // free track

    // Pass points the step needs in total: (index + 1) x the pass term.
    int32_t GetReqPassPoint() const;
    engine::SpritePtr GetGradeIcon() const;
    // passReward for the bought track, normalReward for the free one, null for any other value.
    const Reward* GetReward(UserData::TrapPassKind kind) const;

    DEEPVAULT_JSON_FIELDS(index, reqDia, gradeSpriteName, passReward, normalReward)
};

struct TrapPassDataSet : DataBase {
    std::vector<TrapPassData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

// What the bought track hands out over all steps, for the pass purchase offer.
struct TrapPassRewardInfo {
    std::vector<int32_t> cardCounts = std::vector<int32_t>(4, 0);  // element grade - 1: cards of that grade
    int32_t gold = 0;
    int32_t diamond = 0;
};

class TrapPass : public TableBase<TrapPass, TrapPassDataSet> {
public:
    static constexpr TableKind kKind = TableKind::TrapPass;
    using Data = TrapPassData;

    // The step at a position; outside 0 to count - 1 writes "Wrong index {0}" and then throws
    // std::out_of_range.
    static const Data& Get(int32_t index);
    static int32_t GetSlotCount() { return static_cast<int32_t>(Db().data.size()); }
    static int32_t GetMaxIndex() { return GetSlotCount() - 1; }
    static int32_t ReqPassPoint(int32_t index) { return Get(index).GetReqPassPoint(); }
    // Totals of the bought track: card boxes count by their card grade, cards by theirs, gold and
    // diamonds add up; anything else is logged and left out.
    static TrapPassRewardInfo GetReawrdInfo();
};

}  // namespace Tables
