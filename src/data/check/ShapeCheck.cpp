// Extras, lengths, zero values and draws of the battle data.
#include "data/check/ShapeCheck.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/tables/AppSettings.h"
#include "data/tables/AtkSpeedRule.h"
#include "data/tables/Card.h"
#include "data/tables/CardLvUpCost.h"
#include "data/tables/CardStat.h"
#include "data/tables/Chapter.h"
#include "data/tables/Lang.h"
#include "data/tables/LuckyBox.h"
#include "data/tables/Monster.h"
#include "data/tables/MonsterActive.h"
#include "data/tables/MonsterGroup.h"
#include "data/tables/MonsterLvUpCost.h"
#include "data/tables/Rules.h"
#include "data/tables/SkillLv.h"
#include "data/tables/Stage.h"
#include "data/tables/SysLang.h"
#include "data/tables/Trap.h"
#include "data/tables/UserLv.h"
#include "data/tables/UserNicks.h"
#include "data/tables/UserSkill.h"
#include "data/tables/Wave.h"
#include "engine/io/JsonWriter.h"
#include "engine/text/EnumNames.h"

namespace Tables::Check {

namespace {

constexpr int32_t kDeckSize = 8;         // cards in a deck
constexpr int32_t kRouletteChoices = 3;  // distinct skills the level-up roulette offers
constexpr int32_t kLuckyBoxOffer = 6;    // boxes the lucky-box popup asks for

// Compares the rows by their JSON text, so every member that the writer puts out takes part and a
// new member needs no change here.
template <class Row>
bool SameRow(const Row& a, const Row& b) {
    return engine::ToJson(a) == engine::ToJson(b);
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The tables store lists beside their rows that repeat those rows in another arrangement. Each
// list is derived again from the rows and compared, so editing a row without its copy gives a
// finding.
void CheckExtras(CheckContext& c) {
    const CardDataSet& cards = Card::Db();
    for (CardKind kind : {CardKind::Trap, CardKind::Magic}) {
        const std::string key = engine::ToString(kind);
        // Pointers into the table spare a copy of each row; they stay valid because nothing here
        // changes the table.
        std::vector<const CardData*> rows;
        for (const auto& [id, row] : cards.data) {
            if (row.kind == kind) rows.push_back(&row);
        }
        const std::vector<std::string>* ids = cards.cards.Find(key);
        const std::vector<CardData>* datas = cards.cardDatas.Find(key);
        if (ids == nullptr) {
            c.Add("Card", "", "cards", "no list " + Quote(key));
        } else {
            std::vector<std::string> want;
            for (const CardData* row : rows)
                want.push_back(row->id);
            // This compares order as well as content: the right ids in another order are reported
            // too.
            if (*ids != want)
                c.Add("Card", "", "cards/" + key,
                      "differs from the ids of the " + key + " rows in table order");
        }
        if (datas == nullptr) {
            c.Add("Card", "", "cardDatas", "no list " + Quote(key));
        } else {
            // Equal sizes are settled first and the loop stops as soon as same is false, so the
            // index never runs past either list. With 3 copies for 4 rows the loop does not start
            // at all.
            bool same = datas->size() == rows.size();
            for (size_t i = 0; same && i < rows.size(); ++i)
                same = SameRow((*datas)[i], *rows[i]);
            if (!same)
                c.Add("Card", "", "cardDatas/" + key, "differs from the " + key + " rows in table order");
        }
    }
    const ChapterDataSet& chapters = Chapter::Db();
    for (ChapterDiffKind diff : {ChapterDiffKind::normal, ChapterDiffKind::hard, ChapterDiffKind::hell}) {
        const std::string key = engine::ToString(diff);
        std::vector<const ChapterData*> rows;
        for (const auto& [id, row] : chapters.data) {
            if (row.diff == diff) rows.push_back(&row);
        }
        // The sort is stable, so chapters with an equal no keep their table order and the expected
        // list is always the same.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const ChapterData* a, const ChapterData* b) { return a->no < b->no; });
        const std::vector<ChapterData>* list = chapters.diffs.Find(key);
        if (list == nullptr) {
            c.Add("Chapter", "", "diffs", "no list " + Quote(key));
            // There is nothing to compare with, so the next difficulty follows; going on would
            // read through the null pointer.
            continue;
        }
        bool same = list->size() == rows.size();
        for (size_t i = 0; same && i < rows.size(); ++i)
            same = SameRow((*list)[i], *rows[i]);
        if (!same) c.Add("Chapter", "", "diffs/" + key, "differs from the " + key + " rows in ascending no");
    }
    // Here each key holds a single copied row, and the copy's own id leads back to the original.
    // An id unknown to the table is reported like a difference.
    for (const auto& [key, row] : Stage::Db().chapters) {
        const StageData* own = Stage::Db().data.Find(row.id);
        if (own == nullptr || !SameRow(*own, row))
            c.Add("Stage", "", "chapters/" + std::to_string(key), "differs from the row " + Quote(row.id));
    }
}

// Texts are held by position, one for each supported language, so both too few and too many are
// wrong. The table's name is passed in because the type is used only to reach its data.
template <class Table>
void CheckTexts(CheckContext& c, const char* table, size_t languages) {
    for (const auto& [id, texts] : Table::Db().data) {
        if (texts.size() != languages)
            c.Add(table, id, "",
                  std::to_string(texts.size()) + " texts for " + std::to_string(languages) +
                      " supported languages");
        for (const std::string& text : texts) {
            if (text.empty()) {
                c.Add(table, id, "", "an empty text");
                // One finding for each id is enough, however many of its texts are empty.
                break;
            }
        }
    }
}

// With want 3 and atLeast false, 4 values are reported; with want 1 and atLeast true, they pass.
// The message states the same rule that was applied.
void CheckLength(CheckContext& c, const char* column, size_t size, size_t want, bool atLeast) {
    if (atLeast ? size >= want : size == want) return;
    c.Add("Rules", "", column,
          std::to_string(size) + " values; " + (atLeast ? "at least " : "exactly ") + std::to_string(want) +
              " are read");
}

// The lengths come first, because these lists are read by fixed position; after them come the
// divisors, the starting cards and the minimum counts.
void CheckRules(CheckContext& c) {
    const Rules::Data& r = Rules::Db().data;
    CheckLength(c, "springWeights", r.springWeights.size(), 1, true);
    CheckLength(c, "punchWeights", r.punchWeights.size(), 1, true);
    CheckLength(c, "userSkillDmgPerMonsterGrades", r.userSkillDmgPerMonsterGrades.size(), 3, false);
    CheckLength(c, "monsterHealBalanceForGrades", r.monsterHealBalanceForGrades.size(), 3, false);
    CheckLength(c, "bonusBoxTimeSkipCosts", r.bonusBoxTimeSkipCosts.size(), 2, false);
    // The first value is a divisor, and 0 would break the division. An empty list is passed over
    // here, since the length check has reported it and there is no [0] to read.
    if (!r.bonusBoxTimeSkipCosts.empty() && r.bonusBoxTimeSkipCosts[0] <= 0)
        c.Add("Rules", "", "bonusBoxTimeSkipCosts", "the unit [0] divides: it must be above 0");
    CheckLength(c, "researchCosts", r.researchCosts.size(), 3, false);
    CheckLength(c, "pvpWinStackBonus", r.pvpWinStackBonus.size(), 3, false);
    CheckLength(c, "pvpRouletteCombiBonus", r.pvpRouletteCombiBonus.size(), 5, false);
    CheckLength(c, "pvpRouletteTokenBuffs", r.pvpRouletteTokenBuffs.size(), 3, false);
    // One price is needed for each page beyond the initial ones: 3 initial and 8 at most need 5
    // prices. The clamp to 0 matters when the maximum is the smaller number, as a negative count
    // cast to size_t would turn into a huge one.
    const int32_t pages = std::max(0, r.maxDeckCount - r.initDeckCount);
    CheckLength(c, "deckPagePrices", r.deckPagePrices.size(), static_cast<size_t>(pages), true);
    // A set drops repeats, so 8 ids with one repeated leave 7 and the sizes differ.
    if (std::set<std::string>(r.initCards.begin(), r.initCards.end()).size() != r.initCards.size())
        c.Add("Rules", "", "initCards", "a card is listed twice");
    if (std::set<std::string>(r.initDeck.begin(), r.initDeck.end()).size() != r.initDeck.size())
        c.Add("Rules", "", "initDeck", "a card is listed twice");
    // The exact deck size is asked only of complete data; the minimum below holds for any set.
    if (c.options.complete && r.initDeck.size() != kDeckSize)
        c.Add("Rules", "", "initDeck", std::to_string(r.initDeck.size()) + " cards; a deck holds 8");
    // The size is cast to a signed number because a negative startCardCount would become huge in
    // an unsigned comparison.
    if (static_cast<int32_t>(r.initDeck.size()) < r.startCardCount)
        c.Add("Rules", "", "initDeck", "fewer cards than startCardCount");
    for (const std::string& card : r.initDeck) {
        // The starting deck can use only cards that the player starts with, so a card added to
        // initDeck has to be added to initCards too.
        if (std::find(r.initCards.begin(), r.initCards.end(), card) == r.initCards.end())
            c.Add("Rules", "", "initDeck", Quote(card) + " is not among initCards");
    }
    if (r.treasureCount < 1) c.Add("Rules", "", "treasureCount", "at least 1 treasure is needed");
    // A zero would divide by zero, and a negative value would turn the sign of the result.
    if (r.waveSkipBonusDiv <= 0)
        c.Add("Rules", "", "waveSkipBonusDiv", "divides the skipped seconds: must be above 0");
    if (r.startCardCount < 1) c.Add("Rules", "", "startCardCount", "at least 1 hand slot is needed");
}

// Leaves out untouched when the stat is absent, so a caller must test the result before it reads
// the value. The callers below do so through the order of their conditions.
bool StatValue(const CardStatData& row, STAT stat, float& out) {
    const engine::Dictionary<STAT, float>& values = row.stats;
    const float* value = values.Find(stat);
    if (value == nullptr) return false;
    out = *value;
    return true;
}

// Tests the values that the battle divides by or needs above zero, and then that a cost row exists
// for each grade and level a card can reach.
void CheckCardStats(CheckContext& c) {
    for (const auto& [id, row] : CardStat::Db().data) {
        // The row itself stands for merge level 1, so the list holds one entry each for levels 2
        // and 3.
        if (row.merges.size() != 2)
            c.Add("CardStat", id, "merges",
                  std::to_string(row.merges.size()) + " merges; levels 2 and 3 need 2");
        const CardData* card = Card::Db().data.Find(id);
        // Each step down to the trap's first level allows for a null before it. If the chain
        // breaks anywhere, first stays null and the card is judged as no wall, so the full set of
        // rules applies to it.
        const TrapDatas* levels = card ? Trap::Db().data.Find(card->trapId) : nullptr;
        const TrapData* first = levels ? levels->Find(1) : nullptr;
        // Walls stand and block; they never charge an attack, and the plain wall never hits.
        const bool wall = first != nullptr && first->trapLocateKind == TrapLocateKind::Wall;
        // wall is true only when first is not null, so the prefab can be read here. A wall with
        // another prefab needs no AtkSpd but must still have an attack value.
        const bool plainWall = wall && first->prefabName == "Wall";
        float value = 0;
        // An AtkSpd of 2 gives a charge of 0.5 seconds, and 0 would divide by zero. Writing the
        // test as !(value > 0) also catches a NaN, which value <= 0 would let through.
        if (!wall && (!StatValue(row, STAT::AtkSpd, value) || !(value > 0)))
            c.Add("CardStat", id, "stats", "AtkSpd must be above 0: one charge takes 1 / AtkSpd seconds");
        if (!StatValue(row, STAT::MaxHp, value) || !(value > 0))
            c.Add("CardStat", id, "stats", "MaxHp must be above 0");
        float ranged = 0;
        // Either attack value is enough: Atk 0 with RngAtk 5 passes.
        const bool hits = (StatValue(row, STAT::Atk, value) && value > 0) ||
                          (StatValue(row, STAT::RngAtk, ranged) && ranged > 0);
        if (!plainWall && !hits) c.Add("CardStat", id, "stats", "Atk or RngAtk must be above 0");
    }
    const int32_t grades = 4;
    const std::vector<UserLvData>& levels = UserLv::Db().data;
    // The last player level holds the highest limit, because CheckLevelTables reports limits that
    // fall. An empty table gives 0, so the loops below ask for no row, and the short table is
    // reported there.
    const int32_t lastCardLimit = levels.empty() ? 0 : levels.back().cardLvUpLimit;
    for (int32_t grade = 1; grade <= grades; ++grade) {
        for (int32_t lv = 1; lv <= lastCardLimit; ++lv) {
            // The key joins grade and level in one number: grade 2 at level 15 is "2015". Keys
            // stay distinct as long as levels remain below 1000.
            const std::string key = std::to_string(grade * 1000 + lv);
            if (!CardLvUpCost::Db().data.Contains(key))
                c.Add("CardLvUpCost", key, "",
                      "no row for grade " + std::to_string(grade) + " level " + std::to_string(lv));
        }
    }
}

// List tables whose lv is the position + 1.
template <class Row>
void CheckLevels(CheckContext& c, const char* table, const std::vector<Row>& rows) {
    // The code can take a level as an index only if the rows are complete and in order: position 0
    // must hold lv 1, and so on. One removed row therefore gives a finding for every row after it.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].lv != static_cast<int32_t>(i + 1))
            c.Add(table, std::to_string(i), "lv",
                  "lv " + std::to_string(rows[i].lv) + " at position " + std::to_string(i) +
                      "; levels run 1, 2, 3, ...");
    }
}

void CheckLevelTables(CheckContext& c) {
    const std::vector<UserLvData>& users = UserLv::Db().data;
    CheckLevels(c, "UserLv", users);
    CheckLevels(c, "SkillLv", SkillLv::Db().data);
    CheckLevels(c, "MonsterLvUpCost", MonsterLvUpCost::Db().data);
    if (users.size() < 3) c.Add("UserLv", "", "", "at least 3 player levels are needed");
    // Neighbours are compared from the second row on, so tables of no or one row pass. Equal
    // limits are fine; only a fall is reported.
    for (size_t i = 1; i < users.size(); ++i) {
        if (users[i].cardLvUpLimit < users[i - 1].cardLvUpLimit ||
            users[i].monsterLvUpLimit < users[i - 1].monsterLvUpLimit)
            c.Add("UserLv", std::to_string(i), "", "a level-up limit falls");
    }
    const int32_t lastMonsterLimit = users.empty() ? 0 : users.back().monsterLvUpLimit;
    // The number of rows stands for the highest level, which holds because CheckLevels asks for lv
    // to be the position plus 1. A limit of 30 needs 30 rows.
    if (static_cast<int32_t>(MonsterLvUpCost::Db().data.size()) < lastMonsterLimit)
        c.Add("MonsterLvUpCost", "", "",
              "rows up to level " + std::to_string(lastMonsterLimit) + " are needed");
    if (SkillLv::Db().data.empty()) c.Add("SkillLv", "", "", "at least one battle skill level is needed");
    const std::vector<AtkSpeedRuleData>& speeds = AtkSpeedRule::Db().data;
    if (speeds.empty()) c.Add("AtkSpeedRule", "", "", "at least one attack-speed word is needed");
    for (size_t i = 1; i < speeds.size(); ++i) {
        // Both columns must rise strictly, so two equal neighbours are reported, unlike the limits
        // above, which may stay level.
        if (speeds[i].idx <= speeds[i - 1].idx || speeds[i].spd <= speeds[i - 1].spd)
            c.Add("AtkSpeedRule", std::to_string(speeds[i].idx), "spd", "idx and spd must rise row by row");
    }
}

void CheckUserSkills(CheckContext& c) {
    // The number of battle skill levels is the least length of each effect list, so adding a
    // SkillLv row means extending the effects of every user skill.
    const size_t levels = SkillLv::Db().data.size();
    std::set<UserSkillKind> kinds;
    for (const auto& [id, row] : UserSkill::Db().data) {
        // The insert fails on the second row of a kind. The same set serves after the loop to find
        // the kinds that have no row.
        if (!kinds.insert(row.enId).second)
            c.Add("UserSkill", id, "enId", "kind " + engine::ToString(row.enId) + " has more than one row");
        // Pairs each stat with its own list, so one loop covers the three slots; the pointers
        // avoid copying the lists.
        const std::vector<std::pair<USStat, const std::vector<float>*>> effects = {
            {row.stat_1, &row.effects_1}, {row.stat_2, &row.effects_2}, {row.stat_3, &row.effects_3}};
        for (size_t n = 0; n < effects.size(); ++n) {
            const auto& [stat, values] = effects[n];
            // A slot without a stat is unused, and its values are not checked.
            if (stat == USStat::None) continue;
            const std::string column = "effects_" + std::to_string(n + 1);
            // Only a shortage is reported; values beyond the last level are accepted.
            if (values->size() < levels)
                c.Add("UserSkill", id, column,
                      std::to_string(values->size()) + " values for " + std::to_string(levels) +
                          " skill levels");
            // These four stats are intervals, so a zero would leave no time between two repeats.
            // For the other stats a zero is allowed. A new interval stat has to be added here to
            // be covered.
            const bool coolDown = stat == USStat::SniperCD || stat == USStat::MeteorCDMin ||
                                  stat == USStat::MeteorCDMax || stat == USStat::TrAtkTickTime;
            if (coolDown && std::any_of(values->begin(), values->end(), [](float v) { return !(v > 0); }))
                c.Add("UserSkill", id, column,
                      engine::ToString(stat) + " repeats on it: every level must be above 0");
        }
    }
    // Runs through the enum by number, from 0 to BomberMan as the last value, so a kind added
    // after it needs this bound moved. The test for complete data sits in the loop condition, and
    // for partial data the body never runs.
    for (int32_t k = 0; c.options.complete && k <= static_cast<int32_t>(UserSkillKind::BomberMan); ++k) {
        const auto kind = static_cast<UserSkillKind>(k);
        if (!kinds.contains(kind))
            c.Add("UserSkill", "", "enId", "no row for kind " + engine::ToString(kind));
    }
}

void CheckMonsters(CheckContext& c) {
    for (const auto& [id, row] : Monster::Db().data) {
        if (row.grade < 1 || row.grade > 3) c.Add("Monster", id, "grade", "grades are 1 to 3");
        if (row.weight < 1) c.Add("Monster", id, "weight", "weights index from 1: at least 1");
        // Written as a negated comparison so that a NaN is reported as well; atkSpd below is
        // tested in the same way.
        if (!(row.hp > 0)) c.Add("Monster", id, "hp", "must be above 0");
        // An atkSpd of 0.5 gives a cool-down of 2 seconds, while 0 would divide by zero.
        if (!(row.atkSpd > 0)) c.Add("Monster", id, "atkSpd", "a cool-down is 1 / atkSpd: must be above 0");
        // Equal bounds are allowed and stand for a fixed amount, here and for the gold below.
        if (row.keyMin > row.keyMax) c.Add("Monster", id, "keyMin", "above keyMax");
        if (row.goldMin > row.goldMax) c.Add("Monster", id, "goldMin", "above goldMax");
        if (row.keyDropRatio < 0 || row.keyDropRatio > 100)
            c.Add("Monster", id, "keyDropRatio", "a percent, 0 to 100");
    }
    for (const auto& [id, row] : MonsterActive::Db().data) {
        const std::vector<float>& delays = row.conditionDelays;
        // One value is a fixed delay and two are the start and end of a range, so no other length
        // has a meaning.
        if (delays.empty() || delays.size() > 2)
            c.Add("MonsterActive", id, "conditionDelays", "one fixed delay or a range of two");
        if (std::any_of(delays.begin(), delays.end(), [](float d) { return d < 0; }))
            c.Add("MonsterActive", id, "conditionDelays", "delays are seconds, not below 0");
        // Looks at the order only when there are two values: 5 and 3 are reported, 3 and 3 pass.
        if (delays.size() == 2 && delays[0] > delays[1])
            c.Add("MonsterActive", id, "conditionDelays", "the range's start is above its end");
        // -1 is the one negative value with a meaning. With 0 the active could never be used, so
        // it is refused.
        if (row.usageCount == 0 || row.usageCount < -1)
            c.Add("MonsterActive", id, "usageCount", "uses per life: -1 (unlimited) or at least 1");
    }
}

// Gives 0 for a group without any known monster. Unknown monster ids are passed over here because
// ReferenceCheck reports them.
int32_t HighestGrade(const MonsterGroupData& group) {
    int32_t highest = 0;
    for (const MonsterGroupParty& party : group.parties) {
        for (const std::string& monster : party.monsters) {
            if (const MonsterData* row = Monster::Db().data.Find(monster))
                highest = std::max(highest, row->grade);
        }
    }
    return highest;
}

// Makes sure that a wave row can supply enough groups for its draws, and that its type agrees with
// the grades of the monsters in them.
void CheckWaves(CheckContext& c) {
    for (const auto& [id, row] : Wave::Db().data) {
        if (row.waveTerm <= 0)
            c.Add("Wave", id, "waveTerm", "the wave timer waits this long: must be above 0");
        // Counts each group once, as a repeated entry adds nothing to a draw without repeats: the
        // list a, a, b with a count of 3 has only 2 distinct groups and is reported.
        const std::set<std::string> distinct(row.monsterGroups.begin(), row.monsterGroups.end());
        if (static_cast<int32_t>(distinct.size()) < row.count())
            c.Add("Wave", id, "monsterGroups",
                  std::to_string(distinct.size()) + " distinct groups for " + std::to_string(row.count()) +
                      " waves: each wave draws a group not drawn before, so the draw cannot end");
        // Collects the highest grade of each group, so a single entry means that all groups agree.
        // Group ids that are not in the table are left out.
        std::set<int32_t> grades;
        for (const std::string& groupId : distinct) {
            if (const MonsterGroupData* group = MonsterGroup::Db().data.Find(groupId))
                grades.insert(HighestGrade(*group));
        }
        if (grades.size() > 1)
            c.Add("Wave", id, "monsterGroups", "the groups' highest monster grades differ");
        // The wave type is compared as a number with the grade. This needs exactly one grade in
        // the set: with several, the finding above already covers the row, and with none there is
        // nothing to compare.
        if (grades.size() == 1 && *grades.begin() != static_cast<int32_t>(row.type))
            c.Add("Wave", id, "type",
                  "type " + engine::ToString(row.type) + " differs from the highest grade " +
                      std::to_string(*grades.begin()) + " of its groups");
    }
}

// Each test here guards a draw that repeats until it finds something new or distinct. If the data
// holds too few candidates, such a draw would have no end.
void CheckDraws(CheckContext& c) {
    if (UserSkill::Db().data.size() < 2)
        c.Add("UserSkill", "", "", "the roulette's decoys are drawn apart from the pick: at least 2 rows");
    for (const auto& [id, chapter] : Chapter::Db().data) {
        const auto& row = chapter;  // a structured binding cannot be captured by clang 14
        std::set<std::string> seen;
        int32_t pickable = 0;
        for (const std::string& skill : row.userSkills) {
            if (!seen.insert(skill).second)
                c.Add("Chapter", id, "userSkills", Quote(skill) + " is listed twice");
            const UserSkillData* data = UserSkill::Db().data.Find(skill);
            // A skill with a pickRate of 0 can never be picked and does not help the roulette; an
            // unknown id is not counted either.
            if (data != nullptr && data->pickRate > 0) ++pickable;
        }
        if (pickable < kRouletteChoices)
            c.Add("Chapter", id, "userSkills",
                  std::to_string(pickable) +
                      " skills with pickRate above 0; the roulette draws 3 distinct ones");
        // One listed skill outside exceptBonus is enough. A chapter without any skills fails as
        // well, because any_of is false for an empty list.
        const bool bonusLeft =
            std::any_of(row.userSkills.begin(), row.userSkills.end(), [&](const std::string& s) {
                return std::find(row.exceptBonus.begin(), row.exceptBonus.end(), s) == row.exceptBonus.end();
            });
        if (!bonusLeft)
            c.Add("Chapter", id, "exceptBonus", "excludes every skill: no start bonus can be drawn");
    }
    // An empty table is left alone; once it has rows, all four box kinds must be able to fill the
    // popup.
    if (!LuckyBox::Db().data.empty()) {
        for (LuckyBoxKind kind :
             {LuckyBoxKind::normal, LuckyBoxKind::middleBoss, LuckyBoxKind::boss, LuckyBoxKind::pvp}) {
            int32_t limit = 0;
            int32_t weight = 0;
            for (const auto& [id, row] : LuckyBox::Db().data) {
                // A row without a positive ratio can never be drawn, so its limit must not count
                // towards the six boxes.
                if (row.boxKind != kind || row.ratio <= 0) continue;
                // A negative limit counts as 0, so it cannot eat up what other rows allow: limits
                // of 4, -1 and 2 give 6, which is just enough.
                limit += std::max(0, row.duplicateLimit);
                weight += row.ratio;
            }
            // Together the rows of a kind must allow at least 6 boxes, as each row can be drawn
            // only up to its own limit.
            if (weight <= 0 || limit < kLuckyBoxOffer)
                c.Add("LuckyBox", "", "duplicateLimit",
                      "kind " + engine::ToString(kind) + ": the popup draws 6 boxes, the rows allow " +
                          std::to_string(limit));
        }
    }
    if (!UserNicks::Db().data.empty()) {
        const auto& groups = UserNicks::Db().groups;
        size_t full = 0;
        for (const auto& [name, nicks] : groups) {
            // Only a group with two names or more counts. Groups of 5, 1 and 3 names give 2 full
            // groups, which is the least that passes.
            if (nicks.size() >= 2) ++full;
        }
        if (full < 2)
            c.Add("UserNicks", "", "groups",
                  "a rival's group is drawn apart from the player's: 2 groups of 2 names at least");
    }
}

}  // namespace

// The checks only read the tables and add findings, so a table with one fault is still checked for
// the others. References that lead nowhere are mostly passed over here, because ReferenceCheck
// reports them.
void ShapeCheck::Run(CheckContext& context) {
    CheckExtras(context);
    // Taken once from the settings so that both text tables are measured against the same count.
    const size_t languages = AppSettings::InOrDefault().supportedLanguages.size();
    CheckTexts<Lang>(context, "Lang", languages);
    CheckTexts<SysLang>(context, "SysLang", languages);
    CheckRules(context);
    CheckCardStats(context);
    CheckLevelTables(context);
    CheckUserSkills(context);
    CheckMonsters(context);
    CheckWaves(context);
    CheckDraws(context);
}

}  // namespace Tables::Check
