// UserData::PlayInfo: the play record: counted progress of every condition, the tutorials played,
// the presents received, the best stage reached per difficulty and the counters of the day.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/save/MidnightRec.h"
#include "data/save/PartJson.h"
#include "data/save/Progress.h"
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
