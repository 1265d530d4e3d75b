// League look-ups by id and score, and the random picks a generated opponent of a league makes.
#include "data/tables/PvpLeague.h"

#include <algorithm>
#include <limits>

#include "data/tables/TableResources.h"
#include "foundation/Compose.h"
#include "foundation/ExtentionMethod.h"
#include "foundation/LogEx.h"
#include "foundation/Rands.h"
#include "foundation/StringEx.h"

namespace Tables {

namespace {

// Scans in table order and stops at the first row whose range holds the score, so where two ranges
// overlap the earlier row wins. A miss returns null without logging, which leaves each caller to
// choose between clamping and reporting an error.
const PvpLeagueData* FindLeague(int32_t score) {
    for (const auto& [key, row] : PvpLeague::Db().data) {
        if (row.scoreMin <= score && score <= row.scoreMax) return &row;
    }
    return nullptr;
}

}  // namespace

engine::SpritePtr PvpLeagueData::GetLeageIcon() const {
    return TableResources::Sprite(SpriteAtlasKind::pvp, leagueIcon);
}

std::string PvpLeagueData::GetLeagueName() const {
    // The name goes through localization before the grade is appended, so a family shown as Gold
    // with grade 2 reads "Gold 2".
    return FoundationDetail::Compose("{0} {1}", StringEx::ToLang(leagueName), leagueGrade);
}

std::string PvpLeagueData::GetDefAIStyle() const {
    return ExtentionMethod::GetRandomValue(aiDefStyles);
}

std::string PvpLeagueData::GetInvaderAIStyle() const {
    return ExtentionMethod::GetRandomValue(aiInvStyles);
}

const PvpLeague::Data* PvpLeague::Get(std::string_view id) {
    if (const Data* row = Db().data.Find(id)) return row;
    LogEx::E(Log::Table, "Key Not Found {0}", id);
    return nullptr;
}

// A score that some league holds returns at once; only a miss pays for the second pass that finds
// the table's ends.
const PvpLeague::Data* PvpLeague::Get(int32_t score) {
    if (const Data* row = FindLeague(score)) return row;
    // A score the leagues do not hold (below the first after losses, past the last) reads the
    // nearest end of the table rather than no league at all.
    int32_t low = std::numeric_limits<int32_t>::max();
    // The bounds start crossed, so a table without rows keeps low above high and skips the clamp,
    // which needs low <= high.
    int32_t high = std::numeric_limits<int32_t>::min();
    for (const auto& [key, row] : Db().data) {
        low = std::min(low, row.scoreMin);
        high = std::max(high, row.scoreMax);
    }
    if (low <= high) {
        // With leagues 0-99 and 100-199, a score of 250 becomes 199 and finds the second league. A
        // score in a gap between two leagues is already within the ends, stays unchanged and still
        // finds no row.
        const int32_t clamped = std::clamp(score, low, high);
        LogEx::W(Log::Table, "PvpLeague: score {0} is outside every league, read as {1}", score, clamped);
        score = clamped;
    }
    // The row is fetched again through its id, so a row's id must equal its dictionary key or this
    // ends in null.
    const std::optional<std::string> league = GetLeague(score);
    return league ? Get(*league) : nullptr;
}

// Unlike Get by score, this does not clamp: a score past the top league gives no id here, while
// Get returns the top row.
std::optional<std::string> PvpLeague::GetLeague(int32_t score) {
    if (const Data* row = FindLeague(score)) return row->id;
    LogEx::E(Log::to, "리그를 벗어난 점수 {0}", score);
    return std::nullopt;
}

int32_t PvpLeague::GetTrapCardLv(std::string_view league, int32_t grade) {
    // Checked before the league look-up, so a wrong grade logs only its own error; the switch
    // below can then leave grade 4 to its default case.
    if (grade < 1 || grade > 4) {
        LogEx::E(Log::to, "잘못된 카드등급 {0}", grade);
        return 1;
    }
    const Data* row = Get(league);
    if (row == nullptr) return 1;
    switch (grade) {
        case 1:
            return Rands::Range(row->trapLv_min_1, row->trapLv_max_1);
        case 2:
            return Rands::Range(row->trapLv_min_2, row->trapLv_max_2);
        case 3:
            return Rands::Range(row->trapLv_min_3, row->trapLv_max_3);
        default:
            return Rands::Range(row->trapLv_min_4, row->trapLv_max_4);
    }
}

engine::SpritePtr PvpLeague::GetLeagueIcon(std::string_view id) {
    const Data* row = Get(id);
    return row == nullptr ? nullptr : row->GetLeageIcon();
}

}  // namespace Tables
