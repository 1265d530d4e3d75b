// The game cache's start values and copy, and the lobby's stage selection.
#include "data/save/GameCache.h"

#include "data/rules/CondiMan.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/save/Stage.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Stage.h"

namespace UserData {

namespace {

const Tables::Stage::Data* StageRow(const std::string& stageId) {
    // The loaded check comes first, so before the table is there the getters below fall back to
    // their zero or empty values without a lookup.
    return Tables::Stage::isLoaded() ? Tables::Stage::Get(stageId) : nullptr;
}

// The live stage results; an empty set stands in while no save is open.
const Stages& LiveStages() {
    // Static, because the function returns a reference that must outlive the call.
    static const Stages none;
    const Stages* stages = UserDataMan::data().stages();
    return stages != nullptr ? *stages : none;
}

}  // namespace

void GameCache::Init() {
    viewPromotions.clear();
    SetStartData();
}

void GameCache::SetStartData() {
    SetStartStage();
    deckNo = 1;
    version.clear();
    viewPromotions.clear();
}

void GameCache::CopyFrom(const GameCache& data) {
    // Fields are copied by hand, so a new saved field needs a line here as well as in the header's
    // JSON field list.
    deckNo = data.deckNo;
    stageId = data.stageId;
    version = data.version;
    viewPromotions = data.viewPromotions;
}

ChapterDiffKind GameCache::chapterDiff() const {
    const Tables::Stage::Data* row = StageRow(stageId);
    return row != nullptr ? row->chapDiff : ChapterDiffKind{};
}

int32_t GameCache::chapterNo() const {
    const Tables::Stage::Data* row = StageRow(stageId);
    return row != nullptr ? row->chapterNo : 0;
}

int32_t GameCache::stageNo() const {
    const Tables::Stage::Data* row = StageRow(stageId);
    return row != nullptr ? row->stageNo : 0;
}

std::string GameCache::chapterId() const {
    const Tables::Stage::Data* row = StageRow(stageId);
    return row != nullptr ? row->chapterId : std::string();
}

void GameCache::SetStartStage() {
    // The arguments are chapter 1 and stage 1 of the normal difficulty.
    stageId = Tables::Stage::GenId(1, 1, ChapterDiffKind::normal);
}

void GameCache::SetTutorialStage() {
    stageId = Tables::Stage::GenTutorialStageId();
    deckNo = 1;
}

bool GameCache::IsTutorialScene() const {
    return stageId == Tables::Stage::GenTutorialStageId();
}

void GameCache::UpdateVersion(const std::string& curVersion) {
    if (version != curVersion) version = curVersion;
}

void GameCache::SetStageInLobby() {
    // The tutorial is handled before the last result is read, so leaving it leads to the start
    // stage whether it was won or lost.
    if (IsTutorialScene()) {
        SetStartStage();
        return;
    }
    const RuntimeCacheMan* cache = RuntimeCacheMan::In();
    // Without a runtime cache the result counts as None, which selects the highest playable stage.
    const RuntimeCacheMan::WinState result =
        cache != nullptr ? cache->stageResultBefore : RuntimeCacheMan::WinState::None;
    switch (result) {
        case RuntimeCacheMan::WinState::None:
            SetHighestStage();
            break;
        // The win count is read for the stage still selected, and the test for exactly 1 expects
        // this win to be counted already. On a second win the count is 2 and the selection stays.
        case RuntimeCacheMan::WinState::Win:
            // Only the first win moves on; replaying a won stage keeps the player where they chose.
            if (CondiMan::GetValueFromUserData(ConditionKind::Stage, ConditionKindStage::win, stageId) == 1)
                SetHighestStage();
            break;
        case RuntimeCacheMan::WinState::Lose:
        case RuntimeCacheMan::WinState::GiveUp:
            break;
    }
}

std::string GameCache::GetHighestStage() const {
    // The chapter is derived from the selected stageId, so the answer depends on the current
    // selection and stays tied to its chapter.
    return LiveStages().GetCurPlayableHighstStageId(chapterId());
}

void GameCache::ChangeStageNo(int32_t stageNo) {
    // chapterId() is evaluated from the old stageId before the assignment replaces it, which keeps
    // the player in the same chapter.
    stageId = Tables::Stage::GenId(chapterId(), stageNo);
}

void GameCache::ChangeChapter(const std::string& chapterId) {
    // The parameter hides the member function of the same name, so the chapter passed in is used,
    // not the selected one.
    stageId = LiveStages().GetCurPlayableHighstStageId(chapterId);
}

void GameCache::ChangeDifficulty(ChapterDiffKind diff) {
    // Two lookups in turn: the difficulty gives its highest chapter, then ChangeChapter picks the
    // stage within it.
    ChangeChapter(LiveStages().GetHighestChapter(diff));
}

}  // namespace UserData
