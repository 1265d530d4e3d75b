// The lifecycle of the play record and its two id lists.
#include "data/save/PlayInfo.h"

#include <algorithm>

#include "engine/text/EnumNames.h"
#include "foundation/LogEx.h"

namespace UserData {

// Holds the play record and answers questions about it. The count getters go through Count, which
// builds a progress key from a condition kind, an event number and an optional target, and a key
// never counted gives 0. They only read; this code adds nothing to the counts. The two id lists
// are plain vectors, and their setters search the list before appending, so marking an id again
// changes nothing.
void PlayInfo::Init() {
    progress = Progress();
    playedTutorials.clear();
    receivedUnlockRewards.Clear();
    receivedPresents.clear();
    bestStages.Clear();
    midnightRec = MidnightRec();
}

void PlayInfo::SetStartData() {
    progress.ClearAll();
    playedTutorials.clear();
    receivedUnlockRewards.Clear();
    receivedPresents.clear();
    bestStages.Clear();
    midnightRec.Clear();
}

// Reached through ObjectPart::Copy, which has already checked the class and ruled out copying onto
// itself. A field missing here would keep its old value after a copy, so a new one must be added
// here as well as in Init, SetStartData and JsonFieldsOf.
void PlayInfo::CopyFrom(const PlayInfo& data) {
    progress = data.progress;
    playedTutorials = data.playedTutorials;
    receivedUnlockRewards = data.receivedUnlockRewards;
    receivedPresents = data.receivedPresents;
    bestStages = data.bestStages;
    midnightRec = data.midnightRec;
}

void PlayInfo::SetTutorialPlayed(const std::string& tutoId) {
    if (!IsPlayedTutorial(tutoId)) playedTutorials.push_back(tutoId);
}

bool PlayInfo::IsPlayedTutorial(std::string_view tutoId) const {
    return std::find(playedTutorials.begin(), playedTutorials.end(), tutoId) != playedTutorials.end();
}

void PlayInfo::SetReceivePresent(const std::string& presentId) {
    if (!IsReceivedPresent(presentId)) receivedPresents.push_back(presentId);
}

bool PlayInfo::IsReceivedPresent(std::string_view presentId) const {
    return std::find(receivedPresents.begin(), receivedPresents.end(), presentId) != receivedPresents.end();
}

void PlayInfo::UpdateBestStage(ChapterDiffKind chapDiff, const std::string& stageId) {
    // No comparison is made: the caller decides that the stage is the better one. The key is the
    // member's name, so renaming a difficulty would cut it off from saved entries.
    bestStages.Set(engine::ToString(chapDiff), stageId);
}

std::string PlayInfo::GetBestStage(ChapterDiffKind chapDiff) const {
    const std::string* stored = bestStages.Find(engine::ToString(chapDiff));
    return stored != nullptr ? *stored : std::string();
}

namespace {

// For kind Stage, event 1 and target "normal_1_1" the key read is "Stage_1_normal_1_1".
uint64_t Count(const Progress& progress, ConditionKind kind, int32_t eventNo, std::string_view target = {}) {
    return progress.Get(engine::ToString(kind), eventNo, target);
}

}  // namespace

uint64_t PlayInfo::GetStagePlayInfo(ConditionKindStage kind, std::string_view stageId) const {
    // The enum's numeric value is part of the saved key, so renumbering ConditionKindStage would
    // make old counts answer for other results.
    return Count(progress, ConditionKind::Stage, static_cast<int32_t>(kind), stageId);
}

uint64_t PlayInfo::GetTotalPlayTime() const {
    // No target is given, so only the key ending in its second underscore is read; counts stored
    // under a target are not summed in.
    return Count(progress, ConditionKind::PlayTime, EventNo(ConditionKindPlayTime::second));
}

uint64_t PlayInfo::GetAssetInfo(AssetKind kind, int32_t eventNo) const {
    switch (kind) {
        case AssetKind::gold:
            return Count(progress, ConditionKind::Gold, eventNo);
        case AssetKind::diamond:
            return Count(progress, ConditionKind::Diamond, eventNo);
        case AssetKind::key:
            return Count(progress, ConditionKind::Key, eventNo);
        case AssetKind::star:
            return Count(progress, ConditionKind::Star, eventNo);
        default:
            // The message says "wrong asset kind"; the log line is what tells this 0 from a
            // counted kind that is still at zero.
            LogEx::W(Log::UD, "잘못된 에셋 Kind {0}", engine::ToString(kind));
            return 0;
    }
}

uint64_t PlayInfo::GetPaymentInfo(int32_t eventNo) const {
    // The event number goes into the key unchecked, and one that was never counted simply gives 0.
    return Count(progress, ConditionKind::Payment, eventNo);
}

uint64_t PlayInfo::GetAdWatchTotal() const {
    return Count(progress, ConditionKind::Ad, EventNo(ConditionKindAd::watch));
}

uint64_t PlayInfo::GetPvpPlayedCount(int32_t /*eventNo*/) const {
    return Count(progress, ConditionKind::Pvp, EventNo(ConditionKindPvp::enter));
}

}  // namespace UserData
