// UserData::GameCache: the lobby's selection (deck page and stage), the promotions seen and the
// app version that last ran with this save, with the rules that move the stage selection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/save/PartJson.h"
#include "data/tables/CampaignEnums.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class GameCache : public PartJson::ObjectPart<GameCache> {
public:
    std::string version;  // app version; empty for a new player or a save from before versions
    int32_t deckNo = 1;   // selected deck page (1 = first)
    std::string stageId;  // stage selected in the lobby
    std::vector<std::string> viewPromotions;  // promotion ids whose popup was seen, each once

    GameCache() { Init(); }

    void Init() override;
    void SetStartData() override;
    void SetEmptyData() override { SetStartData(); }
    void CopyFrom(const GameCache& data);

    // Of the selected stage's row; the zero value (after the table's log) for an unknown id.
    ChapterDiffKind chapterDiff() const;
    int32_t chapterNo() const;
    int32_t stageNo() const;
    std::string chapterId() const;

    // Stage 1 of chapter 1 of normal.
    void SetStartStage();
    // The tutorial stage on the first deck page, when the tutorial mode starts.
    void SetTutorialStage();
    bool IsTutorialScene() const;
    // Stores the app version when it differs.
    void UpdateVersion(const std::string& curVersion);

    // When the lobby opens: from the tutorial stage to stage 1; after no stage played or after the
    // first win of the selected stage, to the highest playable stage of its chapter; after a
    // repeated win, a loss or a give-up the selection stays.
    void SetStageInLobby();
    std::string GetHighestStage() const;
    void SetHighestStage() { stageId = GetHighestStage(); }
    // That stage number in the selected chapter.
    void ChangeStageNo(int32_t stageNo);
    // The highest playable stage of that chapter.
    void ChangeChapter(const std::string& chapterId);
    // The highest playable stage of the highest open chapter of that difficulty.
    void ChangeDifficulty(ChapterDiffKind diff);
    void SetStage(const std::string& stage) { stageId = stage; }

    DEEPVAULT_JSON_FIELDS(version, deckNo, stageId, viewPromotions)
};

}  // namespace UserData
