// Extras, lengths, ranges, draws and named products of the meta-game tables.
#include "data/check/MetaShapeCheck.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/tables/AIDefenseStyle.h"
#include "data/tables/AIInvaderStyle.h"
#include "data/tables/AdAssetBonus.h"
#include "data/tables/AttendanceReward.h"
#include "data/tables/BonusBox.h"
#include "data/tables/Card.h"
#include "data/tables/Constant.h"
#include "data/tables/DailyQuest.h"
#include "data/tables/DailyQuestReward.h"
#include "data/tables/ItemBox.h"
#include "data/tables/LuckyBox.h"
#include "data/tables/PvpBox.h"
#include "data/tables/PvpLeague.h"
#include "data/tables/PvpReward.h"
#include "data/tables/Research.h"
#include "data/tables/Shop.h"
#include "data/tables/StarReward.h"
#include "data/tables/SupportBox.h"
#include "data/tables/Tickets.h"
#include "data/tables/TrapPass.h"
#include "data/tables/UserNicks.h"
#include "engine/io/JsonWriter.h"
#include "engine/text/EnumNames.h"

namespace Tables::Check {

namespace {

// Checks the meta-game tables row by row and reports what does not fit through CheckContext::Add,
// which takes a table, a row, a column and a message. Nothing stops at a finding, so one run can
// report several problems for the same row. Run goes from stored copies of table data, through
// list lengths and ranges, to league score bands, random draws and shop products. The passes share
// only the context and the tables' Db() data, which they read and never change. Most rules are
// skipped for a table without rows, either by an explicit test or because the loop has nothing to
// visit.
constexpr int32_t kDailySlots = 6;      // slots of the daily shop
constexpr int32_t kQuestBoards = 5;     // stamp boards a day, one prize row each
constexpr int32_t kAttendanceDays = 7;  // days of the attendance calendar
// Serves both as the highest valid grade and as a list length: position g in a per-grade list
// stands for grade g + 1. Messages spell the 4 out as text, so a change here needs the same change
// there.
constexpr int32_t kCardGrades = 4;      // card grades 1 to 4
constexpr int32_t kFloors = 4;          // floors an AI defender weighs
constexpr int32_t kMinPassSteps = 3;    // pass steps the pass screen lays out at least
constexpr int32_t kMinBonusGrades = 2;  // bonus-box grades the key rewards climb through

// Compares two rows through their JSON text, so the row types need no equality operator. Only what
// ToJson writes takes part in the comparison.
template <class Row>
bool SameRow(const Row& a, const Row& b) {
    return engine::ToJson(a) == engine::ToJson(b);
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Str(int64_t value) {
    return std::to_string(value);
}

// A grouped extra against the rows of each kind in table order.
template <class Kind, class Rows, class Groups, class KindOf>
void CheckGrouped(CheckContext& c, const char* table, const Rows& rows, const Groups& groups,
                  const std::vector<Kind>& kinds, KindOf kindOf) {
    // Only the kinds passed in are looked up, so a group under some other kind goes unreported
    // here.
    for (Kind kind : kinds) {
        const std::string key = engine::ToString(kind);
        // Holds pointers into the table rather than copies; they are used only within this pass of
        // the loop, while the table stays unchanged.
        std::vector<const typename Rows::mapped_type*> want;
        for (const auto& [id, row] : rows) {
            if (kindOf(row) == kind) want.push_back(&row);
        }
        const auto* list = groups.Find(kind);
        // A kind must have a list even when no row uses it: a missing list is reported, while an
        // empty list matches zero rows.
        if (list == nullptr) {
            c.Add(table, "", "datas", "no list " + Quote(key));
            continue;
        }
        // The sizes are compared first so that indexing the stored list by the expected rows stays
        // in range. The loop ends at the first difference, giving one finding per kind however
        // many rows differ.
        bool same = list->size() == want.size();
        for (size_t i = 0; same && i < want.size(); ++i)
            same = SameRow((*list)[i], *want[i]);
        if (!same) c.Add(table, "", "datas/" + key, "differs from the " + key + " rows in table order");
    }
}

void CheckExtras(CheckContext& c) {
    const ShopDataSet& shop = Shop::Db();
    // With no shop rows the grouped lists are not demanded; otherwise every kind would be reported
    // as missing its list.
    if (!shop.data.empty()) {
        std::vector<ShopKind> kinds;
        // Takes the kinds from the enum's name list, so a kind added there is checked without a
        // change here. The lucky box kinds below are written out by hand and must be extended by
        // hand.
        for (const auto& [kind, name] : engine::EnumNames<ShopKind>())
            kinds.push_back(kind);
        CheckGrouped(c, "Shop", shop.data, shop.datas, kinds, [](const ShopData& row) { return row.kind; });
    }
    const LuckyBoxDataSet& lucky = LuckyBox::Db();
    if (!lucky.data.empty()) {
        CheckGrouped(c, "LuckyBox", lucky.data, lucky.datas,
                     std::vector<LuckyBoxKind>{LuckyBoxKind::normal, LuckyBoxKind::middleBoss,
                                               LuckyBoxKind::boss, LuckyBoxKind::pvp},
                     [](const LuckyBoxData& row) { return row.boxKind; });
        // The popup draws six boxes of a kind: rows that can be drawn must allow six picks together.
        for (const auto& [kind, rows] : lucky.datas) {
            // Adds up how often the drawable boxes of one kind may appear together. With limits 3
            // and 2 at a positive ratio and a limit of 4 at ratio 0, the sum is 5, which is below
            // 6 and gets reported.
            int32_t picks = 0;
            for (const LuckyBoxData& row : rows)
                if (row.ratio > 0 && row.duplicateLimit > 0) picks += row.duplicateLimit;
            if (picks < 6)
                c.Add("LuckyBox", std::string(engine::ToString(kind)), "duplicateLimit",
                      "the boxes of this kind allow " + std::to_string(picks) + " picks, fewer than the 6 shown");
        }
    }
    const PvpLeagueDataSet& leagues = PvpLeague::Db();
    // Stays null when there are no leagues, and then lastData is not compared at all.
    const PvpLeagueData* top = nullptr;
    for (const auto& [id, row] : leagues.data) {
        // The strict comparison keeps the earlier row on a tie: with scoreMax 100, 200 and 200 the
        // second row is the top league.
        if (top == nullptr || row.scoreMax > top->scoreMax) top = &row;
    }
    if (top != nullptr && !SameRow(*top, leagues.lastData))
        c.Add("PvpLeague", "", "lastData", "differs from the top league " + Quote(top->id));
    const UserNicksDataSet& nicks = UserNicks::Db();
    if (!nicks.data.empty()) {
        // Pairs the group key with the column it is built from. The same strings decide below
        // which group names are accepted, so a new nickname column has to be added here or its
        // group is reported as unknown.
        const std::vector<std::pair<std::string, std::string UserNicksData::*>> columns = {
            {"nick_A", &UserNicksData::nick_A}, {"nick_B", &UserNicksData::nick_B},
            {"nick_C", &UserNicksData::nick_C}, {"nick_D", &UserNicksData::nick_D},
            {"nick_E", &UserNicksData::nick_E}, {"nick_F", &UserNicksData::nick_F},
            {"nick_G", &UserNicksData::nick_G}, {"nick_H", &UserNicksData::nick_H}};
        std::set<std::string> known;
        for (const auto& [name, member] : columns) {
            known.insert(name);
            std::vector<std::string> want;
            for (const UserNicksData& row : nicks.data) {
                // Blank cells are left out, so a group can be shorter than the table: a column
                // holding "a", "" and "b" must give the group "a", "b".
                if (!(row.*member).empty()) want.push_back(row.*member);
            }
            const std::vector<std::string>* group = nicks.groups.Find(name);
            // A column without any names may go without a group. If a group does exist for it,
            // that group must be empty too, which the comparison below decides.
            if (want.empty() && group == nullptr) continue;
            if (group == nullptr)
                c.Add("UserNicks", "", "groups", "no group " + Quote(name));
            else if (*group != want)
                c.Add("UserNicks", "", "groups/" + name, "differs from the column's names in row order");
        }
        // The reverse direction: the loop above starts from the columns and would not notice a
        // group that belongs to none of them.
        for (const auto& [name, group] : nicks.groups) {
            if (!known.contains(name)) c.Add("UserNicks", "", "groups/" + name, "names no nickname column");
        }
    }
    const PvpBoxDataSet& pvpBox = PvpBox::Db();
    if (!pvpBox.data.empty()) {
        std::vector<int32_t> want;
        for (const PvpBoxData& row : pvpBox.data)
            want.push_back(row.ratio);
        // Order matters as well as content, because a weight is tied to its row by position.
        // CheckDraws later tests the stored weights, not the ratios, so this comparison is what
        // links its result to the rows.
        if (pvpBox.weights != want)
            c.Add("PvpBox", "", "weights", "differs from the rows' ratio in row order");
    }
    const auto& boards = DailyQuestReward::Db().data;
    for (size_t i = 0; i < boards.size(); ++i) {
        std::vector<int32_t> want;
        for (const auto& candidate : boards[i].rewardables)
            want.push_back(candidate.ratio);
        // The same position rule within one board: weight n must equal the ratio of rewardable n,
        // and a missing or surplus weight also counts as a difference.
        if (boards[i].weights != want)
            c.Add("DailyQuestReward", Str(i), "weights", "differs from the rewardables' ratio in order");
    }
    const StarRewardDataSet& stars = StarReward::Db();
    for (size_t i = 0; i < stars.data.size(); ++i) {
        // Idx must equal the zero-based position, so inserting or moving a row means renumbering
        // those after it.
        if (stars.data[i].Idx != static_cast<int32_t>(i))
            c.Add("StarReward", Str(i), "Idx", "Idx " + Str(stars.data[i].Idx) + " at position " + Str(i));
        // Equal counts are reported too: 10, 20, 20 gives a finding at row 2. The first row has no
        // predecessor and is skipped.
        if (i > 0 && stars.data[i].reqStarCount <= stars.data[i - 1].reqStarCount)
            c.Add("StarReward", Str(i), "reqStarCount", "star counts must rise row by row");
    }
    // Because the counts must rise, the last row holds the largest one, and that is the value the
    // stored maximum is compared with. The empty test must come first, since back() needs at least
    // one row.
    if (!stars.data.empty() && stars.MaxRewardStarCount != stars.data.back().reqStarCount)
        c.Add("StarReward", "", "MaxRewardStarCount",
              Str(stars.MaxRewardStarCount) + " differs from the last row's reqStarCount " +
                  Str(stars.data.back().reqStarCount));
}

void CheckAtMost(CheckContext& c, const char* table, const std::string& row, const char* column, size_t size,
                 size_t most) {
    // A list of exactly the maximum length passes, and so does an empty one; callers that need at
    // least one entry test for that themselves.
    if (size > most)
        c.Add(table, row, column,
              Str(static_cast<int64_t>(size)) + " entries; at most " + Str(most) + " are shown");
}

// Rows that apply from a player level: ascending, the first at `first` or below.
template <class Row>
void CheckLevelRows(CheckContext& c, const char* table, const std::vector<Row>& rows, int32_t first) {
    // An empty table passes. With first at 1, a table starting at level 3 is reported because
    // levels 1 and 2 would have no row.
    if (!rows.empty() && rows.front().userLv > first)
        c.Add(table, "0", "userLv",
              "the first row must apply from level " + Str(first) + ": lower levels find none");
    for (size_t i = 1; i < rows.size(); ++i) {
        // Two rows for the same level are reported as well as falling levels: 1, 5, 5 gives a
        // finding at row 2.
        if (rows[i].userLv <= rows[i - 1].userLv)
            c.Add(table, Str(i), "userLv", "levels must rise row by row");
    }
}

void CheckLengths(CheckContext& c) {
    for (size_t i = 0; i < StarReward::Db().data.size(); ++i)
        CheckAtMost(c, "StarReward", Str(i), "rewards", StarReward::Db().data[i].rewards.size(),
                    StarReward::MAX_REWARD_COUNT);
    const auto& support = SupportBox::Db().data;
    for (size_t i = 0; i < support.size(); ++i)
        CheckAtMost(c, "SupportBox", Str(i), "rewards", support[i].rewards.size(), SupportBox::MAX_REWARD);
    CheckLevelRows(c, "SupportBox", support, 1);
    const auto& ads = AdAssetBonus::Db().data;
    for (size_t i = 0; i < ads.size(); ++i) {
        CheckAtMost(c, "AdAssetBonus", Str(i), "rangeRewards", ads[i].rangeRewards.size(),
                    AdAssetBonus::MAX_REWARD_KIND);
        if (ads[i].rangeRewards.empty()) c.Add("AdAssetBonus", Str(i), "rangeRewards", "no reward to offer");
        for (const auto& r : ads[i].rangeRewards) {
            // Equal bounds are accepted, which makes the amount fixed. The other minimum and
            // maximum pairs in these checks are treated the same way.
            if (r.minVal > r.maxVal) c.Add("AdAssetBonus", Str(i), "rangeRewards", "minVal above maxVal");
        }
    }
    CheckLevelRows(c, "AdAssetBonus", ads, 1);
    for (size_t i = 0; i < PvpBox::Db().data.size(); ++i)
        CheckAtMost(c, "PvpBox", Str(i), "rewards", PvpBox::Db().data[i].rewards.size(),
                    PvpBox::MAX_REWARD_COUNT);
    const auto& pvpRewards = PvpReward::Db().data;
    // Collects the win and gap combinations that have a row. Several rows for one combination
    // collapse into a single entry, so duplicates are not reported.
    std::set<std::pair<PvpRewardWinKind, PvpRewardGapKind>> outcomes;
    for (const auto& [id, row] : pvpRewards) {
        CheckAtMost(c, "PvpReward", id, "rangeRewards", row.rangeRewards.size(), PvpReward::MAX_REWARD_COUNT);
        if (row.gapPoint < 0) c.Add("PvpReward", id, "gapPoint", "a score difference, not below 0");
        for (const auto& r : row.rangeRewards) {
            if (r.minCount > r.maxCount) c.Add("PvpReward", id, "rangeRewards", "minCount above maxCount");
        }
        outcomes.insert({row.winkind, row.gapKind});
    }
    // Tests the 2 x 3 = 6 combinations and reports each absent one separately. The gap kinds and
    // win kinds are listed by hand, so a new enum value is not demanded until it is added here.
    if (!pvpRewards.empty()) {
        for (PvpRewardWinKind win : {PvpRewardWinKind::Win, PvpRewardWinKind::Lose}) {
            for (PvpRewardGapKind gap :
                 {PvpRewardGapKind::upper, PvpRewardGapKind::near, PvpRewardGapKind::under}) {
                if (!outcomes.contains({win, gap}))
                    c.Add("PvpReward", "", "",
                          "no row for " + engine::ToString(win) + " " + engine::ToString(gap));
            }
        }
    }
    for (const auto& [id, row] : DailyQuest::Db().data) {
        if (row.requires_.empty()) c.Add("DailyQuest", id, "requires", "a quest needs at least one step");
        // Stamps and requirements are matched by position, so the two lists need the same length.
        if (row.stamps.size() != row.requires_.size())
            c.Add("DailyQuest", id, "stamps", "must be parallel to requires");
        // any_of is false for an empty list, which is why a quest without steps has its own test
        // above.
        if (std::any_of(row.requires_.begin(), row.requires_.end(), [](int32_t v) { return v < 1; }))
            c.Add("DailyQuest", id, "requires", "every step needs a count of at least 1");
    }
    const auto& boards = DailyQuestReward::Db().data;
    if (!boards.empty() && boards.size() != kQuestBoards)
        c.Add("DailyQuestReward", "", "",
              Str(static_cast<int64_t>(boards.size())) + " rows; one per stamp board, 5");
    for (size_t i = 0; i < boards.size(); ++i) {
        if (boards[i].rewardables.empty()) c.Add("DailyQuestReward", Str(i), "rewardables", "no candidate");
        CheckAtMost(c, "DailyQuestReward", Str(i), "rewardables", boards[i].rewardables.size(),
                    DailyQuestReward::MAX_REWARD_PROB_COUNT);
    }
    const auto& steps = TrapPass::Db().data;
    if (!steps.empty() && steps.size() < kMinPassSteps)
        c.Add("TrapPass", "", "", "at least 3 pass steps are needed");
    for (size_t i = 0; i < steps.size(); ++i) {
        // As with the star rewards, the stored index must equal the zero-based position in the
        // table.
        if (steps[i].index != static_cast<int32_t>(i))
            c.Add("TrapPass", Str(i), "index", "index " + Str(steps[i].index) + " at position " + Str(i));
    }
    const auto& days = AttendanceReward::Db().data;
    if (!days.empty() && days.size() != kAttendanceDays)
        c.Add("AttendanceReward", "", "",
              Str(static_cast<int64_t>(days.size())) + " days; the calendar has 7");
    for (size_t i = 0; i < days.size(); ++i) {
        if (days[i].index != static_cast<int32_t>(i))
            c.Add("AttendanceReward", Str(i), "index",
                  "index " + Str(days[i].index) + " at position " + Str(i));
    }
    const auto& bonus = BonusBox::Db().data;
    if (!bonus.empty() && bonus.size() < kMinBonusGrades)
        c.Add("BonusBox", "", "", "at least 2 box grades are needed");
    for (size_t i = 0; i < bonus.size(); ++i) {
        if (bonus[i].reqTime < 0) c.Add("BonusBox", Str(i), "reqTime", "seconds, not below 0");
        if (bonus[i].reqKey < 0) c.Add("BonusBox", Str(i), "reqKey", "keys, not below 0");
    }
    for (const auto& [id, row] : AIDefenseStyle::Db().data) {
        if (row.floorPreferRates.size() != kFloors)
            c.Add("AIDefenseStyle", id, "floorPreferRates", "one weight per floor, 4");
        // none_of is true for an empty list, so a style without weights gets both this finding and
        // the length finding. Weights 0, 0, 0, 0 pass the length test and fail only here.
        if (std::none_of(row.floorPreferRates.begin(), row.floorPreferRates.end(),
                         [](int32_t w) { return w > 0; }))
            c.Add("AIDefenseStyle", id, "floorPreferRates", "no weight above 0: no floor can be chosen");
        if (row.actionDelayMin > row.actionDelayMax)
            c.Add("AIDefenseStyle", id, "actionDelayMin", "above actionDelayMax");
    }
    for (const auto& [id, row] : AIInvaderStyle::Db().data) {
        if (row.spawnTimeMin > row.spawnTimeMax)
            c.Add("AIInvaderStyle", id, "spawnTimeMin", "above spawnTimeMax");
        if (row.spawnDelayMin > row.spawnDelayMax)
            c.Add("AIInvaderStyle", id, "spawnDelayMin", "above spawnDelayMax");
        if (row.weenieSpawnCountMin > row.weenieSpawnCountMax)
            c.Add("AIInvaderStyle", id, "weenieSpawnCountMin", "above weenieSpawnCountMax");
    }
    for (const auto& [id, row] : LuckyBox::Db().data) {
        if (row.minRewardCount > row.maxRewardCount)
            c.Add("LuckyBox", id, "minRewardCount", "above maxRewardCount");
    }
    // Only the "energy" row is held to a recharge time. If that row is absent nothing is reported
    // here.
    if (const TicketsData* energy = Tickets::Db().data.Find("energy");
        energy != nullptr && energy->incCycle <= 0)
        c.Add("Tickets", "energy", "incCycle", "energy recharges: minutes per ticket above 0");
}

void CheckLeagues(CheckContext& c) {
    // Gathers pointers to the rows while the per-row rules run, so that the score bands can be
    // sorted afterwards without copying or reordering the table.
    std::vector<const PvpLeagueData*> rows;
    for (const auto& [id, row] : PvpLeague::Db().data) {
        rows.push_back(&row);
        if (row.trapGradeMax.size() != kCardGrades)
            c.Add("PvpLeague", id, "trapGradeMax", "one count per card grade, 4");
        if (row.monsters.empty()) c.Add("PvpLeague", id, "monsters", "an AI invader needs monsters to draw");
        if (row.aiDefStyles.empty()) c.Add("PvpLeague", id, "aiDefStyles", "no AI defender style to draw");
        if (row.aiInvStyles.empty()) c.Add("PvpLeague", id, "aiInvStyles", "no AI invader style to draw");
        // Brings the four separately named pools and level pairs into index order, so that index g
        // means grade g + 1 in both lists and in trapGradeMax. The lists must keep this order and
        // the same length.
        const std::vector<const std::vector<std::string>*> pools = {&row.trapGrade_1, &row.trapGrade_2,
                                                                    &row.trapGrade_3, &row.trapGrade_4};
        const std::vector<std::pair<int32_t, int32_t>> levels = {{row.trapLv_min_1, row.trapLv_max_1},
                                                                 {row.trapLv_min_2, row.trapLv_max_2},
                                                                 {row.trapLv_min_3, row.trapLv_max_3},
                                                                 {row.trapLv_min_4, row.trapLv_max_4}};
        for (size_t g = 0; g < pools.size(); ++g) {
            const std::string n = Str(static_cast<int64_t>(g + 1));
            // The size test guards against a trapGradeMax that is too short, already reported
            // above; a grade missing from it counts as not fielded. With 3, 2, 0, 0 an empty pool
            // for grade 2 is reported, while one for grade 3 is accepted.
            const bool fielded = g < row.trapGradeMax.size() && row.trapGradeMax[g] > 0;
            if (fielded && pools[g]->empty())
                c.Add("PvpLeague", id, "trapGrade_" + n,
                      "trapGradeMax fields grade " + n + " but the pool is empty");
            // Applies whether or not the grade is fielded, so even an unused grade needs an
            // ordered level range.
            if (levels[g].first > levels[g].second)
                c.Add("PvpLeague", id, "trapLv_min_" + n, "above trapLv_max_" + n);
        }
        if (row.userLvMin > row.userLvMax) c.Add("PvpLeague", id, "userLvMin", "above userLvMax");
        if (row.monsterLvMin > row.monsterLvMax) c.Add("PvpLeague", id, "monsterLvMin", "above monsterLvMax");
        if (row.scoreMin > row.scoreMax) c.Add("PvpLeague", id, "scoreMin", "above scoreMax");
    }
    // Must come before the band checks, since front() needs at least one row.
    if (rows.empty()) return;
    // Every score from 0 to the top must fall in exactly one league.
    std::stable_sort(rows.begin(), rows.end(), [](const PvpLeagueData* a, const PvpLeagueData* b) {
        // Sorting by the lower bound makes the band checks independent of table order. The sort is
        // stable, so leagues with the same scoreMin keep their table order and the findings come
        // out the same way each time.
        return a->scoreMin < b->scoreMin;
    });
    if (rows.front()->scoreMin != 0)
        c.Add("PvpLeague", rows.front()->id, "scoreMin", "the lowest league must start at score 0");
    for (size_t i = 1; i < rows.size(); ++i) {
        // Both bounds are inclusive, so the next band must start one above the previous end. After
        // 0 to 99, a start at 100 fits; 105 leaves 100 to 104 without a league, and 90 puts 90 to
        // 99 in two.
        if (rows[i]->scoreMin != rows[i - 1]->scoreMax + 1)
            c.Add("PvpLeague", rows[i]->id, "scoreMin",
                  Str(rows[i]->scoreMin) + " does not follow " + Quote(rows[i - 1]->id) + "'s scoreMax " +
                      Str(rows[i - 1]->scoreMax) + ": scores between fall in no league or in two");
    }
}

// Distinct trap cards of a grade, the pool the card picks draw from.
int32_t TrapCardsOfGrade(int32_t grade, const std::vector<std::string>& except) {
    // Each card has one id in the table, so counting rows counts distinct cards. Ids in the
    // exception list that match no trap card of this grade change nothing.
    int32_t count = 0;
    for (const auto& [id, card] : Tables::Card::Db().data) {
        if (card.kind == CardKind::Trap && card.grade == grade &&
            std::find(except.begin(), except.end(), id) == except.end())
            ++count;
    }
    return count;
}

void CheckDraws(CheckContext& c) {
    for (const auto& [rowId, box] : ItemBox::Db().data) {
        const auto& id = rowId;  // a structured binding cannot be captured by clang 14
        box.ForEach<ItemBox::BonusBoxPick>([&](const ItemBox::BonusBoxPick& pick) {
            // Also true for an empty list, so a pick without rates is reported here even though
            // the two length tests below would let it pass.
            if (std::none_of(pick.rates.begin(), pick.rates.end(), [](int32_t r) { return r > 0; }))
                c.Add("ItemBox", id, "bonusBoxPick/rates", "no weight above 0: no grade can be drawn");
            // Only a shortage is reported: a rate without a count at its position has no amount,
            // whereas surplus counts are accepted.
            if (pick.counts.size() < pick.rates.size())
                c.Add("ItemBox", id, "bonusBoxPick/counts", "shorter than rates");
            if (pick.rates.size() > kCardGrades)
                c.Add("ItemBox", id, "bonusBoxPick/rates", "more grades than 4");
        });
        box.ForEach<ItemBox::ShopCardBoxPick>([&](const ItemBox::ShopCardBoxPick& pick) {
            if (pick.counts.size() < pick.grades.size())
                c.Add("ItemBox", id, "shopCardBoxPick/counts", "shorter than grades");
            if (pick.grades.size() > kCardGrades)
                c.Add("ItemBox", id, "shopCardBoxPick/grades", "more grades than 4");
            // Stops at grade 4 even if the list is longer, because the excess is already reported
            // and there is no higher grade to count cards for.
            for (size_t g = 0; g < pick.grades.size() && g < kCardGrades; ++g) {
                const int32_t have = TrapCardsOfGrade(static_cast<int32_t>(g + 1), {});
                // The cards must be distinct, so a pick cannot ask for more than exist. Asking for
                // 5 cards of grade 1 with 4 in the tables is reported; asking for exactly 4
                // passes.
                if (pick.grades[g] > have)
                    c.Add("ItemBox", id, "shopCardBoxPick/grades",
                          "draws " + Str(pick.grades[g]) + " distinct cards of grade " +
                              Str(static_cast<int64_t>(g + 1)) + ", the tables have " + Str(have));
            }
        });
        // Shared by the two single-grade picks, which differ only in the column name reported. The
        // range is tested first, so grade 5 gives only the range finding and not a second one
        // about having no cards. If grade 2 has three trap cards and the exceptions name all
        // three, the count is 0 and the pick is reported.
        auto gradePick = [&](const char* column, int32_t grade, const std::vector<std::string>& except) {
            if (grade < 1 || grade > kCardGrades)
                c.Add("ItemBox", id, std::string(column) + "/grade", "grades are 1 to 4");
            else if (TrapCardsOfGrade(grade, except) == 0)
                c.Add("ItemBox", id, column, "no trap card of grade " + Str(grade) + " is left to draw");
        };
        box.ForEach<ItemBox::CardGradePick>(
            [&](const ItemBox::CardGradePick& p) { gradePick("cardGradePick", p.grade, p.exceptions); });
        box.ForEach<ItemBox::CardGradePickUnlock>([&](const ItemBox::CardGradePickUnlock& p) {
            gradePick("cardGradePickUnlock", p.grade, p.exceptions);
        });
    }
    const PvpBoxDataSet& pvpBox = PvpBox::Db();
    // The row test is needed because none_of is true for an empty list and would otherwise report
    // an empty table. If the table has rows but no weights, the finding is wanted.
    if (!pvpBox.data.empty() &&
        std::none_of(pvpBox.weights.begin(), pvpBox.weights.end(), [](int32_t w) { return w > 0; }))
        c.Add("PvpBox", "", "weights", "no weight above 0: no reward set can be drawn");
    const auto& boards = DailyQuestReward::Db().data;
    for (size_t i = 0; i < boards.size(); ++i) {
        // Reads the stored weights; a mismatch between them and the candidates' ratios is reported
        // separately by CheckExtras.
        if (std::none_of(boards[i].weights.begin(), boards[i].weights.end(), [](int32_t w) { return w > 0; }))
            c.Add("DailyQuestReward", Str(i), "weights", "no weight above 0: no prize can be drawn");
    }
    const auto& research = Research::Db().data;
    if (!research.empty()) {
        // One entry that meets both conditions is enough. A positive pickRate that only opens at
        // level 2, or a level 1 entry with pickRate 0, leaves a new player with nothing to draw.
        const bool first = std::any_of(research.begin(), research.end(), [](const auto& entry) {
            return entry.second.pickRate > 0 && entry.second.unlockUserLv <= 1;
        });
        if (!first) c.Add("Research", "", "pickRate", "no research with pickRate above 0 opens at level 1");
    }
}

void CheckProducts(CheckContext& c) {
    const auto& shop = Shop::Db().data;
    if (shop.empty()) return;
    // These ids come from constants in the code, not from another table, so renaming a shop row
    // must go together with the constant.
    for (const char* id : {Constant::Product::AD_REMOVE_PACK, Constant::Product::DailyFreePack,
                           Constant::Product::FreeCardBox}) {
        if (!shop.Contains(id)) c.Add("Shop", id, "", "the code names this product: no row");
    }
    for (const auto& [id, row] : shop) {
        // Only these four price kinds demand a price; a product of another kind may have a price
        // of 0. For the four, zero and negative prices are both reported.
        const bool paid = row.priceKind == PriceKind::diamond || row.priceKind == PriceKind::gold ||
                          row.priceKind == PriceKind::key || row.priceKind == PriceKind::cash;
        if (paid && !(row.price > 0))
            c.Add("Shop", id, "price",
                  engine::ToString(row.priceKind) + " product for nothing: price above 0");
    }
    // Slots are numbered from 1 to 6, not from 0. A slot passes as soon as one daily row with a
    // positive ratio names it; further rows for the same slot are alternatives and are not limited
    // here.
    for (int32_t slot = 1; slot <= kDailySlots; ++slot) {
        const bool drawn = std::any_of(shop.begin(), shop.end(), [slot](const auto& entry) {
            return entry.second.kind == ShopKind::daily && entry.second.slotNo == slot &&
                   entry.second.ratio > 0;
        });
        if (!drawn)
            c.Add("Shop", "", "slotNo", "daily slot " + Str(slot) + " has no daily row with ratio above 0");
    }
}

}  // namespace

// The order decides only the order of the findings, as no pass relies on an earlier one having
// succeeded. A new pass has to be called here to take effect.
void MetaShapeCheck::Run(CheckContext& context) {
    CheckExtras(context);
    CheckLengths(context);
    CheckLeagues(context);
    CheckDraws(context);
    CheckProducts(context);
}

}  // namespace Tables::Check
