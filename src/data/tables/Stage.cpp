// Stage look-ups, ids, wave walks and monster counts.
#include "data/tables/Stage.h"

#include <stdexcept>

#include "data/tables/Chapter.h"
#include "data/tables/MonsterGroup.h"
#include "data/tables/TableLookup.h"
#include "data/tables/TableResources.h"
#include "engine/text/Format.h"
#include "foundation/ExtentionMethod.h"
#include "foundation/LogEx.h"

namespace Tables {

namespace {

// The two ways the wave walks read a row: Require, which throws, and TryRequire, which gives null
// and leaves the reason in *error. Both find the row through the table's own Get and its log.
struct RequiredRows {
    template <class Table>
    const typename Table::Data* Row(std::string_view id) const {
        // Require throws on a null row, so the pointer returned here is never null and the null
        // tests in the walks only matter for TriedRows.
        return &Lookup::Require(Table::Get(id), engine::ToString(Table::kKind), id);
    }
};
struct TriedRows {
    // May be null, as the public Try methods default it to nullptr and pass it on unchanged.
    std::string* error;
    template <class Table>
    const typename Table::Data* Row(std::string_view id) const {
        return Lookup::TryRequire<Table>(id, error);
    }
};

// One walk serves both the throwing and the trying caller; the Rows argument alone decides what a
// missing row does.
template <class Rows>
std::optional<int32_t> TotalWaveCount(std::string_view id, const Rows& rows) {
    const StageData* stage = rows.template Row<Stage>(id);
    if (stage == nullptr) return std::nullopt;
    int32_t total = 0;
    for (const std::string& waveId : stage->waves) {
        const Wave::Data* wave = rows.template Row<Wave>(waveId);
        // A missing wave row discards the sum so far, so a caller never gets a total that is too
        // low.
        if (wave == nullptr) return std::nullopt;
        total += wave->count();
    }
    return total;
}

// Adds up the wave counts until they reach waveNo. With rows of 3 and 2 waves, wave 4 is not
// covered after the first row (3) but is after the second (5), so the second is returned. Rows
// behind the match are not read, so a missing one there goes unnoticed.
template <class Rows>
const Wave::Data* CurWaveData(std::string_view id, int32_t waveNo, const Rows& rows) {
    const StageData* stage = rows.template Row<Stage>(id);
    if (stage == nullptr) return nullptr;
    int32_t covered = 0;
    for (const std::string& waveId : stage->waves) {
        const Wave::Data* wave = rows.template Row<Wave>(waveId);
        if (wave == nullptr) return nullptr;
        covered += wave->count();
        if (covered >= waveNo) return wave;
    }
    // Reached when waveNo lies beyond the last row; this is no look-up failure, so no error text
    // is written for it here.
    return nullptr;
}

}  // namespace

DicInt StageData::GenerateStageMonsterLists() const {
    DicInt counts;
    for (const std::string& waveId : waves) {
        const Wave::Data* wave = Wave::Get(waveId);
        // Unlike the wave walks, a missing row is skipped and the count goes on with the rest.
        if (wave == nullptr) continue;
        for (const std::string& groupId : wave->monsterGroups) {
            const MonsterGroup::Data* group = MonsterGroup::Get(groupId);
            if (group == nullptr) continue;
            for (const MonsterGroup::Party& party : group->parties) {
                // Each occurrence adds 1, so a party of a, a, b gives a 2 and b 1. A wave row is
                // counted once, however many waves it spans.
                for (const std::string& monster : party.monsters)
                    counts.AddVal(monster, 1);
            }
        }
    }
    return counts;
}

engine::SpritePtr StageData::GetStageBossIconSprite() const {
    switch (stageDiff) {
        case StageDiffKind::boss:
            return TableResources::Sprite(SpriteAtlasKind::lobby, "UI_icon_stage_boss");
        case StageDiffKind::middleBoss:
            return TableResources::Sprite(SpriteAtlasKind::lobby, "UI_icon_stage_middleBoss");
        default:
            return nullptr;
    }
}

engine::SpritePtr StageData::GetChapterDiffIconSprite() const {
    switch (chapDiff) {
        case ChapterDiffKind::normal:
            return TableResources::Sprite(SpriteAtlasKind::lobby, "UI_icon_stage1");
        case ChapterDiffKind::hard:
            return TableResources::Sprite(SpriteAtlasKind::lobby, "UI_icon_stage2");
        case ChapterDiffKind::hell:
            return TableResources::Sprite(SpriteAtlasKind::lobby, "UI_icon_stage3");
        default:
            return nullptr;
    }
}

std::string StageData::GetEnergyCost() const {
    return engine::Format("x{0}", energyCost);
}

const Stage::Data* Stage::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

std::string Stage::GenId(int32_t chapterNo, int32_t stageNo, ChapterDiffKind chapterDiff) {
    return engine::Format("{0}_{1}_{2}", engine::ToString(chapterDiff), chapterNo, stageNo);
}

// Must give the same key as the overload above: chapter id normal_1 with stage 3 makes normal_1_3,
// the form the rows are keyed by.
std::string Stage::GenId(std::string_view chapterId, int32_t stageNo) {
    return engine::Format("{0}_{1}", chapterId, stageNo);
}

int32_t Stage::GetTotalWaveCount(std::string_view id) {
    // The optional can be dereferenced unchecked because RequiredRows throws before the walk could
    // return nullopt.
    return *TotalWaveCount(id, RequiredRows{});
}

const Wave::Data* Stage::GetCurWaveData(std::string_view id, int32_t waveNo) {
    return CurWaveData(id, waveNo, RequiredRows{});
}

std::optional<int32_t> Stage::TryGetTotalWaveCount(std::string_view id, std::string* error) {
    return TotalWaveCount(id, TriedRows{error});
}

const Wave::Data* Stage::TryGetCurWaveData(std::string_view id, int32_t waveNo, std::string* error) {
    return CurWaveData(id, waveNo, TriedRows{error});
}

// The pointers refer to the table's own rows, so they must not be kept once the table's data is
// replaced.
std::vector<const Stage::Data*> Stage::GetStagesInChapter(std::string_view chapterId, bool withTuto) {
    std::vector<const Data*> stages;
    for (const auto& [key, row] : Db().data) {
        if (row.chapterId != chapterId) continue;
        if (row.stageNo == 0 && !withTuto) continue;
        stages.push_back(&row);
    }
    return stages;
}

int32_t Stage::GetStageCount(std::string_view chapterId) {
    return static_cast<int32_t>(GetStagesInChapter(chapterId, false).size());
}

const Stage::Data& Stage::GetLastStage(std::string_view chapterId) {
    const std::vector<const Data*> stages = GetStagesInChapter(chapterId, false);
    if (stages.empty())
        throw std::out_of_range("Tables::Stage has no stages in chapter \"" + std::string(chapterId) + "\"");
    // Last means last in table order, not the highest stage number: rows numbered 1, 3, 2 give
    // stage 2. The empty case must be ruled out first, since back() needs an element.
    return *stages.back();
}

bool Stage::HasBeforeStage(std::string_view stageId) {
    const Data* stage = Get(stageId);
    // Stage 1 has no stage before it, even where the chapter has a tutorial stage 0. Only the
    // number is tested, not whether the lower row exists.
    return stage != nullptr && stage->stageNo >= 2;
}

const Stage::Data* Stage::GetBeforeStageData(std::string_view stageId) {
    if (!HasBeforeStage(stageId)) return nullptr;
    // HasBeforeStage has already found this row, so the second look-up can be dereferenced.
    const Data& stage = *Get(stageId);
    // A gap in the numbering makes this look-up fail, which gives null after its log.
    return Get(GenId(stage.chapterId, stage.stageNo - 1));
}

std::string Stage::GetRand() {
    return ExtentionMethod::GetRandomValue(Db().data.Keys());
}

bool Stage::CheckHasAllChapterStage() {
    // Cleared at the first chapter without a stage, but the loop runs on so that one call reports
    // all such chapters.
    bool whole = true;
    for (const auto& [chapterId, chapter] : Chapter::Db().data) {
        bool found = false;
        for (const auto& [key, stage] : Db().data) {
            // Any stage counts, the tutorial included, so a chapter with only stage 0 passes here
            // while GetLastStage throws for it.
            if (stage.chapterId == chapter.id) {
                found = true;
                break;
            }
        }
        if (found) continue;
        whole = false;
        LogEx::E(Log::to,
                 "테이블 시트 항목 에러 챕터 " + chapter.id + " 에 해당하는 스테이지가 한개도없습니다");
    }
    return whole;
}

}  // namespace Tables
