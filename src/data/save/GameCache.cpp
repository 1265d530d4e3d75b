// The game cache's start values and copy.
#include "data/save/GameCache.h"

#include "data/tables/CampaignEnums.h"
#include "data/tables/Stage.h"

namespace UserData {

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
    deckNo = data.deckNo;
    stageId = data.stageId;
    version = data.version;
    viewPromotions = data.viewPromotions;
}

void GameCache::SetStartStage() {
    stageId = Tables::Stage::GenId(1, 1, ChapterDiffKind::normal);
}

void GameCache::UpdateVersion(const std::string& curVersion) {
    if (version != curVersion) version = curVersion;
}

}  // namespace UserData
