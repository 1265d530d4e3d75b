// UserData::Stage and UserData::Stages: the best star count of every stage that has ended at least
// once, by stage id (0 stars = played, never won), and what the lobby reads from them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/DicTUD.h"
#include "data/tables/CampaignEnums.h"
#include "engine/io/JsonFields.h"
#include "foundation/DicT.h"

namespace UserData {

class Stage {
public:
    int32_t star = 0;

    Stage() = default;
    explicit Stage(int32_t star) : star(star) {}

    DEEPVAULT_JSON_FIELDS(star)
};

class Stages : public DicTUD<Stage> {
public:
    using DicTUD<Stage>::DicTUD;

    Record GetStage(std::string_view stageId) const;
    int32_t GetStarCount(std::string_view stageId) const;  // 0 without a record
    bool IsClearBefore(std::string_view stageId) const;    // won at least once
    bool EverPlayedBefore(std::string_view stageId) const;

    // Books a finished stage: a first result gets a record (also with 0 stars), a later one
    // raises the saved count only when it is higher, so the best count stays.
    void StageClear(const std::string& stageId, int32_t star);
    Record AddStage(const std::string& stageId, int32_t starCount);

    // The records (not copies) whose stage row has that chapter / difficulty. Saved ids the stage
    // table does not know are left out.
    DicT<Record> GetStages(std::string_view chapterId) const;
    DicT<Record> GetStages(ChapterDiffKind diff) const;

    // The stage number the player may play next in a chapter: 1 when nothing was played there,
    // else one past the highest won stage number, but never past the chapter's last stage.
    int32_t GetCurPlayableHighestStageNo(std::string_view chapterId) const;
    std::string GetCurPlayableHighstStageId(std::string_view chapterId) const;

    // The highest open chapter of a difficulty; chapter 1 of it while no chapter is open.
    std::string GetHighestChapter(ChapterDiffKind diff) const;
    // Of the listed chapters of that difficulty, the one with the highest number; chapter 1 when none.
    static std::string GetHighestChapterInDiff(const std::vector<std::string>& chapters,
                                               ChapterDiffKind diff);
    // The chapter of the first listed stage with the highest chapter number above 1, else chapter 1
    // of diff.
    static std::string GetHighestChapterInStages(const std::vector<std::string>& stages,
                                                 ChapterDiffKind diff);

    int32_t GetTotalStarCountInChapter(std::string_view chapterId) const;
    // Stage 1 always; any other stage once the stage before it in the chapter was won.
    bool IsPossiblePlayStage(std::string_view stageId) const;
};

}  // namespace UserData
