// The lifecycle of the play record and its two id lists.
#include "data/save/PlayInfo.h"

#include <algorithm>

namespace UserData {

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

}  // namespace UserData
