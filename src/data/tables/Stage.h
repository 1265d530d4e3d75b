// Tables::Stage: the stages of each chapter, keyed "<difficulty>_<chapter>_<stage>" (normal_1_3);
// stage number 0 is a chapter's tutorial stage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/CampaignEnums.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "data/tables/Wave.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"
#include "foundation/DicInt.h"

namespace Tables {

struct StageData {
    std::string id;
    ChapterDiffKind chapDiff = ChapterDiffKind::normal;
    int32_t chapterNo = 0;
    int32_t stageNo = 0;  // from 1; 0 for the tutorial stage
    std::string chapterId;
    int32_t stageLv = 0;  // level of every monster of the stage
    StageDiffKind stageDiff = StageDiffKind::normal;
    int32_t energyCost = 0;
    int32_t startMana = 0;
    int32_t blockTileCount = 0;
    std::string previewMonster;
    std::vector<std::string> waves;  // wave rows in play order

    // How often each monster id occurs over every wave row, group and party of the stage (a group
    // listed by two rows counts twice). Rows the tables lack are logged and left out.
    DicInt GenerateStageMonsterLists() const;
    // The lobby sprite "UI_icon_stage_boss" / "UI_icon_stage_middleBoss" for a boss / middle-boss
    // stage; none (nothing looked up) for any other stage.
    engine::SpritePtr GetStageBossIconSprite() const;
    // The lobby sprite "UI_icon_stage1", "UI_icon_stage2", "UI_icon_stage3" for the normal, hard,
    // hell difficulty; none for any other value.
    engine::SpritePtr GetChapterDiffIconSprite() const;
    // "x<energyCost>".
    std::string GetEnergyCost() const;

    DEEPVAULT_JSON_FIELDS(id, chapDiff, chapterNo, stageNo, chapterId, stageLv, stageDiff, energyCost,
                          startMana, blockTileCount, previewMonster, waves)
};

struct StageDataSet : DataBase {
    engine::Dictionary<std::string, StageData> data;
    engine::Dictionary<int32_t, StageData> chapters;

    void Init(int32_t dataCount) override {
        Reset(data, dataCount);
        chapters.Clear();
    }
    DEEPVAULT_JSON_FIELDS(version, data, chapters)
};

class Stage : public TableBase<Stage, StageDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Stage;
    using Data = StageData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // Stage ids, built without a look-up.
    static std::string GenId(int32_t chapterNo, int32_t stageNo, ChapterDiffKind chapterDiff);
    static std::string GenId(std::string_view chapterId, int32_t stageNo);
    static std::string GenTutorialStageId() { return GenId(1, 0, ChapterDiffKind::normal); }

    // The waves of the stage: the sum of max - min + 1 over its wave rows. A stage or wave row the
    // tables lack throws std::out_of_range after the look-up's log.
    static int32_t GetTotalWaveCount(std::string_view id);
    // The wave row that covers wave number waveNo (from 1); null beyond the last row. Throws as
    // GetTotalWaveCount for the rows it reads.
    static const Wave::Data* GetCurWaveData(std::string_view id, int32_t waveNo);
    // The same two without the throw: none, after the same logs, for a missing row or a table not
    // loaded, with *error (when given) set to what the throwing look-up raises.
    static std::optional<int32_t> TryGetTotalWaveCount(std::string_view id, std::string* error = nullptr);
    static const Wave::Data* TryGetCurWaveData(std::string_view id, int32_t waveNo,
                                               std::string* error = nullptr);
    // The chapter's stages in table order, the tutorial stage only when withTuto.
    static std::vector<const Data*> GetStagesInChapter(std::string_view chapterId, bool withTuto);
    static int32_t GetStageCount(std::string_view chapterId);
    // The chapter's last stage; throws std::out_of_range for a chapter without stages.
    static const Data& GetLastStage(std::string_view chapterId);
    static std::string GetLastStageId(std::string_view chapterId) { return GetLastStage(chapterId).id; }
    // True when the stage's number is 2 or more (false for an id without a row, after its log).
    static bool HasBeforeStage(std::string_view stageId);
    // The stage of the same chapter one number lower when there is one, else null.
    static const Data* GetBeforeStageData(std::string_view stageId);
    // A random stage id; empty for an empty table.
    static std::string GetRand();
    // Table check: logs every chapter that has no stage. True when every chapter has one.
    static bool CheckHasAllChapterStage();
};

}  // namespace Tables
