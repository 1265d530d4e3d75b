// UserData::PlayInfo: the play record: counted progress of every condition, the tutorials played,
// the presents received, the best stage reached per difficulty and the counters of the day.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/rules/ConditionKind.h"
#include "data/save/AssetKind.h"
#include "data/save/MidnightRec.h"
#include "data/save/PartJson.h"
#include "data/save/Progress.h"
#include "data/tables/CampaignEnums.h"
#include "foundation/DicT.h"

namespace UserData {

class PlayInfo : public PartJson::ObjectPart<PlayInfo> {
public:
    Progress progress;
    std::vector<std::string> playedTutorials;   // each once, in order of marking
    DicT<bool> receivedUnlockRewards;           // kept and saved; no rule reads it
    std::vector<std::string> receivedPresents;  // each once
    DicT<std::string> bestStages;               // ChapterDiffKind member name -> stage id
    MidnightRec midnightRec;

    PlayInfo() { Init(); }

    void Init() override;
    void SetStartData() override;
    void SetEmptyData() override { SetStartData(); }
    void CopyFrom(const PlayInfo& data);

    // Appends the id once.
    void SetTutorialPlayed(const std::string& tutoId);
    bool IsPlayedTutorial(std::string_view tutoId) const;
    void SetReceivePresent(const std::string& presentId);
    bool IsReceivedPresent(std::string_view presentId) const;

    // The best stage reached on a difficulty, replacing any earlier one; "" when none.
    void UpdateBestStage(ChapterDiffKind chapDiff, const std::string& stageId);
    std::string GetBestStage(ChapterDiffKind chapDiff) const;

    // Counts of the progress (this part's own, which for the live part is the player's):
    // a stage's results, seconds played, asset gains (eventNo 0) and spends (1) of gold, diamond,
    // key and star, cash purchases (eventNo 0 their number, 1 the sum of their prices rounded
    // up), rewarded ads watched and PVP matches played (eventNo is not read).
    uint64_t GetStagePlayInfo(ConditionKindStage kind, std::string_view stageId) const;
    uint64_t GetTotalPlayTime() const;
    // 0, with a warning, for an asset kind the progress does not count.
    uint64_t GetAssetInfo(AssetKind kind, int32_t eventNo) const;
    uint64_t GetPaymentInfo(int32_t eventNo) const;
    uint64_t GetAdWatchTotal() const;
    uint64_t GetPvpPlayedCount(int32_t eventNo) const;

    template <class Self, class Visitor>
    static void JsonFieldsOf(Self& self, Visitor& visit) {
        visit("progress", self.progress);
        visit("playedTutorials", self.playedTutorials);
        visit("receivedUnlockRewards", PartJson::AsMap(self.receivedUnlockRewards));
        visit("receivedPresents", self.receivedPresents);
        visit("bestStages", PartJson::AsMap(self.bestStages));
        visit("midnightRec", self.midnightRec);
    }
};

}  // namespace UserData
