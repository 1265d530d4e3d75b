// UserData::GameCache: the lobby's selection (deck page and stage), the promotions seen and the
// app version that last ran with this save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/save/PartJson.h"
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

    // Stage 1 of chapter 1 of normal.
    void SetStartStage();
    // Stores the app version when it differs.
    void UpdateVersion(const std::string& curVersion);

    DEEPVAULT_JSON_FIELDS(version, deckNo, stageId, viewPromotions)
};

}  // namespace UserData
