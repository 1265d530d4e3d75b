// The stage results: best stars, the next playable stage of a chapter and the highest open chapter.
#include "data/save/Stage.h"

#include <algorithm>
#include <memory>

#include "data/rules/UnlockMan.h"
#include "data/tables/Chapter.h"
#include "data/tables/Stage.h"

namespace UserData {

namespace {

// The stage row without the table's "Wrong Id" line: saved ids the table lost are skipped quietly
// here, the load repair has already reported them.
const Tables::Stage::Data* QuietStageRow(std::string_view stageId) {
    // Before the table is loaded every id counts as unknown, so the GetStages filters return
    // nothing.
    if (!Tables::Stage::isLoaded()) return nullptr;
    return Tables::Stage::Db().data.Find(stageId);
}

}  // namespace

Stages::Record Stages::GetStage(std::string_view stageId) const {
    const Record* stored = Find(stageId);
    // Copies the shared pointer, not the Stage, so a write through the result changes the saved
    // record. A missing id and a stored null both come back as null.
    return stored != nullptr ? *stored : nullptr;
}

int32_t Stages::GetStarCount(std::string_view stageId) const {
    const Record stage = GetStage(stageId);
    return stage ? stage->star : 0;
}

bool Stages::IsClearBefore(std::string_view stageId) const {
    return GetStarCount(stageId) > 0;
}

bool Stages::EverPlayedBefore(std::string_view stageId) const {
    // A record with 0 stars counts here, though IsClearBefore says false for it.
    return GetStage(stageId) != nullptr;
}

void Stages::StageClear(const std::string& stageId, int32_t star) {
    const Record stage = GetStage(stageId);
    if (!stage) {
        AddStage(stageId, star);
        return;
    }
    // The write goes through the shared pointer into the saved record, so no Set is needed. With 2
    // stars saved, a result of 1 changes nothing and 3 raises it to 3.
    if (star > stage->star) stage->star = star;
}

Stages::Record Stages::AddStage(const std::string& stageId, int32_t starCount) {
    return Set(stageId, std::make_shared<Stage>(starCount));
}

DicT<Stages::Record> Stages::GetStages(std::string_view chapterId) const {
    DicT<Record> found;
    for (const auto& [id, stage] : *this) {
        const Tables::Stage::Data* row = QuietStageRow(id);
        // The found entries share their Stage objects with this part, so editing one edits the
        // save.
        if (row != nullptr && row->chapterId == chapterId) found.Set(id, stage);
    }
    return found;
}

DicT<Stages::Record> Stages::GetStages(ChapterDiffKind diff) const {
    DicT<Record> found;
    for (const auto& [id, stage] : *this) {
        const Tables::Stage::Data* row = QuietStageRow(id);
        if (row != nullptr && row->chapDiff == diff) found.Set(id, stage);
    }
    return found;
}

int32_t Stages::GetCurPlayableHighestStageNo(std::string_view chapterId) const {
    const DicT<Record> played = GetStages(chapterId);
    if (played.Empty()) return 1;
    // Stays 0 when the chapter was played but never won, which makes stage 1 the answer below.
    int32_t highestWon = 0;
    for (const auto& [id, stage] : played) {
        if (!stage || stage->star <= 0) continue;
        // The row cannot be null here, because GetStages kept only ids that have one.
        highestWon = std::max(highestWon, QuietStageRow(id)->stageNo);
    }
    // With ten stages and wins on 1, 2 and 4 the result is 5, as gaps are not looked at; with
    // stage 10 won, min(11, 10) keeps it at 10.
    return std::min(highestWon + 1, Tables::Stage::GetLastStage(chapterId).stageNo);
}

std::string Stages::GetCurPlayableHighstStageId(std::string_view chapterId) const {
    return Tables::Stage::GenId(chapterId, GetCurPlayableHighestStageNo(chapterId));
}

std::string Stages::GetHighestChapter(ChapterDiffKind diff) const {
    const UnlockMan* unlocks = UnlockMan::In();
    const std::vector<std::string> chapters =
        unlocks != nullptr ? unlocks->GetUnlockChapters() : std::vector<std::string>();
    // Covers both a missing UnlockMan and an empty unlock list.
    if (chapters.empty()) return Tables::Chapter::GenChapterID(diff, 1);
    return GetHighestChapterInDiff(chapters, diff);
}

std::string Stages::GetHighestChapterInDiff(const std::vector<std::string>& chapters, ChapterDiffKind diff) {
    const Tables::Chapter::Data* highest = nullptr;
    for (const std::string& id : chapters) {
        const Tables::Chapter::Data* row = Tables::Chapter::Get(id);
        if (row == nullptr || row->diff != diff) continue;
        // The strict comparison keeps the earlier listed chapter when two numbers are equal.
        if (highest == nullptr || row->no > highest->no) highest = row;
    }
    return highest != nullptr ? highest->id : Tables::Chapter::GenChapterID(diff, 1);
}

std::string Stages::GetHighestChapterInStages(const std::vector<std::string>& stages, ChapterDiffKind diff) {
    // Starting at 1 means stages of chapter 1 never set chapterId, so they end in the fallback
    // built from diff, the only place diff is used.
    int32_t highestNo = 1;
    std::string chapterId;
    for (const std::string& id : stages) {
        const Tables::Stage::Data* row = Tables::Stage::Get(id);
        // Chapter numbers 1, 3, 2, 3 select the second entry: 2 is lower and the later 3 is not
        // higher.
        if (row == nullptr || row->chapterNo <= highestNo) continue;
        highestNo = row->chapterNo;
        chapterId = row->chapterId;
    }
    return chapterId.empty() ? Tables::Chapter::GenChapterID(diff, 1) : chapterId;
}

int32_t Stages::GetTotalStarCountInChapter(std::string_view chapterId) const {
    int32_t total = 0;
    for (const auto& [id, stage] : GetStages(chapterId)) {
        // A null record adds nothing, and ids without a stage row were already filtered out by
        // GetStages.
        if (stage) total += stage->star;
    }
    return total;
}

bool Stages::IsPossiblePlayStage(std::string_view stageId) const {
    const Tables::Stage::Data* row = Tables::Stage::Get(stageId);
    if (row == nullptr) return false;
    // The first stage has no predecessor to look up, so it must return before the id of stageNo -
    // 1 is built.
    if (row->stageNo == 1) return true;
    // Only the direct predecessor counts: stage 5 needs at least one star on stage 4, whatever the
    // results of 1 to 3.
    return IsClearBefore(Tables::Stage::GenId(row->chapterId, row->stageNo - 1));
}

}  // namespace UserData
