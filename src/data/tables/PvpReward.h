// Tables::PvpReward: the score change and the rewards of a finished PVP match, by outcome and by
// how the opponent's score stands against the player's.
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

enum class PvpRewardWinKind : int32_t { Win = 0, Lose = 1 };
DEEPVAULT_ENUM_NAMES(PvpRewardWinKind, Win, Lose)
// The opponent against the player: upper is stronger, under is weaker.
enum class PvpRewardGapKind : int32_t { upper = 0, near = 1, under = 2 };
DEEPVAULT_ENUM_NAMES(PvpRewardGapKind, upper, near, under)

struct PvpRewardData {
    // A reward whose count is drawn from minCount to maxCount, both included.
    struct RangeReward {
        Reward::Kind kind = Reward::Kind::None;
        std::string id;
        int32_t minCount = 0;
        int32_t maxCount = 0;

        Reward GetReward() const;

        DEEPVAULT_JSON_FIELDS(kind, id, minCount, maxCount)
    };

    std::string id;
    PvpRewardWinKind winkind = PvpRewardWinKind::Win;
    PvpRewardGapKind gapKind = PvpRewardGapKind::upper;
    int32_t gapPoint = 0;  // score difference that separates near from upper and under
    int32_t score = 0;     // score change of the match
    std::vector<RangeReward> rangeRewards;

    // A new list: one reward per ranged reward, in order, each with its count drawn.
    std::vector<Reward> GetRewards() const;

    DEEPVAULT_JSON_FIELDS(id, winkind, gapKind, gapPoint, score, rangeRewards)
};

struct PvpRewardDataSet : DataBase {
    engine::Dictionary<std::string, PvpRewardData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class PvpReward : public TableBase<PvpReward, PvpRewardDataSet> {
public:
    static constexpr TableKind kKind = TableKind::PvpReward;
    using Data = PvpRewardData;
    using WinKind = PvpRewardWinKind;
    using GapKind = PvpRewardGapKind;
    using RangeReward = PvpRewardData::RangeReward;

    static constexpr int32_t MAX_REWARD_COUNT = 2;  // ranged rewards a row holds at most

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // The first row, in table order, of the outcome whose gap kind is the one the scores have by
    // that row's own gapPoint; null when none fits.
    static const Data* Get(bool isWin, int32_t myScore, int32_t otherScore);
    // The gap kind of the scores by gapPoint: upper when other >= my + gap, else near when the
    // difference is below gap, else under when other <= my - gap; what fits none (a negative gap)
    // is logged and counts as near.
    static GapKind GetGapKind(int32_t gapPoint, int32_t myScore, int32_t otherScore);
};

}  // namespace Tables
