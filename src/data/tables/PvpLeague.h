// Tables::PvpLeague: the PVP leagues by score range, with what a generated opponent of each league
// may field (player level, monsters, trap cards and their levels, AI styles).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"
#include "engine/text/EnumNames.h"

// The league families; their member names key the AI trap-position ignore lists.
enum class PvpLeagueKind : int32_t { bronze = 0, silver = 1, gold = 2, platinum = 3, diamond = 4, Max = 5 };
DEEPVAULT_ENUM_NAMES(PvpLeagueKind, bronze, silver, gold, platinum, diamond, Max)

namespace Tables {

struct PvpLeagueData {
    std::string id;
    PvpLeagueKind leageKind = PvpLeagueKind::bronze;
    std::string leagueIcon;  // in the PVP atlas
    std::string leagueName;  // text id of the family's name
    int32_t weeklyDiaReward = 0;
    int32_t index = 0;
    int32_t leagueGrade = 0;  // shown after the name
    int32_t leageLv = 0;
    int32_t userLvMin = 0;  // player level of a generated opponent, both ends included
    int32_t userLvMax = 0;
    int32_t scoreMin = 0;  // scores of the league, both ends included
    int32_t scoreMax = 0;
    float ratingMin = 0;
    float ratingMax = 0;
    std::string rewardKind;
    std::string rewardId;
    int32_t rewardQuantity = 0;
    int32_t monsterLvMin = 0;  // level of an AI invader's monsters, both ends included
    int32_t monsterLvMax = 0;
    std::vector<std::string> monsters;     // what an AI invader draws its monsters from
    std::vector<int32_t> trapGradeMax;     // element grade - 1: most AI deck cards of that grade
    std::vector<std::string> trapGrade_1;  // AI defender card pools by grade
    std::vector<std::string> trapGrade_2;
    std::vector<std::string> trapGrade_3;
    std::vector<std::string> trapGrade_4;
    int32_t trapLv_min_1 = 0;  // AI card levels by grade, both ends included
    int32_t trapLv_max_1 = 0;
    int32_t trapLv_min_2 = 0;
    int32_t trapLv_max_2 = 0;
    int32_t trapLv_min_3 = 0;
    int32_t trapLv_max_3 = 0;
    int32_t trapLv_min_4 = 0;
    int32_t trapLv_max_4 = 0;
    std::vector<std::string> aiDefStyles;  // Tables::AIDefenseStyle ids
    std::vector<std::string> aiInvStyles;  // Tables::AIInvaderStyle ids

    engine::SpritePtr GetLeageIcon() const;
    // "{0} {1}": the localized family name and the grade.
    std::string GetLeagueName() const;
    // One style id of the row, uniformly drawn; empty when the row lists none.
    std::string GetDefAIStyle() const;
    std::string GetInvaderAIStyle() const;

    DEEPVAULT_JSON_FIELDS(id, leageKind, leagueIcon, leagueName, weeklyDiaReward, index, leagueGrade, leageLv,
                          userLvMin, userLvMax, scoreMin, scoreMax, ratingMin, ratingMax, rewardKind,
                          rewardId, rewardQuantity, monsterLvMin, monsterLvMax, monsters, trapGradeMax,
                          trapGrade_1, trapGrade_2, trapGrade_3, trapGrade_4, trapLv_min_1, trapLv_max_1,
                          trapLv_min_2, trapLv_max_2, trapLv_min_3, trapLv_max_3, trapLv_min_4, trapLv_max_4,
                          aiDefStyles, aiInvStyles)
};

struct PvpLeagueDataSet : DataBase {
    engine::Dictionary<std::string, PvpLeagueData> data;  // ascending score ranges
    PvpLeagueData lastData;                               // the top league, authored with the rows

    void Init(int32_t dataCount) override {
        Reset(data, dataCount);
        lastData = {};
    }
    DEEPVAULT_JSON_FIELDS(version, data, lastData)
};

class PvpLeague : public TableBase<PvpLeague, PvpLeagueDataSet> {
public:
    static constexpr TableKind kKind = TableKind::PvpLeague;
    using Data = PvpLeagueData;

    // The row; null after "[Table] Key Not Found <id>".
    static const Data* Get(std::string_view id);
    // The row of the league holding the score. A score outside every league is first clamped into
    // the table's range (lowest scoreMin to highest scoreMax, with a warning), so a score past the
    // top or below the bottom reads the top or bottom league; null only when even that finds none.
    static const Data* Get(int32_t score);
    // The id of the first row, in table order, with scoreMin <= score <= scoreMax; none after the
    // error "리그를 벗어난 점수 <score>".
    static std::optional<std::string> GetLeague(int32_t score);
    // A level from trapLv_min_g to trapLv_max_g of the league, both included, for card grade g 1
    // to 4. Another grade logs "잘못된 카드등급 <grade>" and gives 1; so does a league id without a row.
    static int32_t GetTrapCardLv(std::string_view league, int32_t grade);
    static const Data& GetLastData() { return Db().lastData; }
    // The highest score a player can hold.
    static int32_t GetLastMaxScore() { return Db().lastData.scoreMax; }
    static engine::SpritePtr GetLeagueIcon(std::string_view id);
};

}  // namespace Tables
