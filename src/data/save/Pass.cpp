// Trap pass seasons, taken rewards and the opening of the pass.
#include "data/save/Pass.h"

#include <algorithm>

#include "data/save/Asset.h"
#include "data/save/LocalData.h"
#include "data/tables/Rules.h"
#include "foundation/LogEx.h"
#include "foundation/TimeMan.h"

namespace UserData {

// Derives the trap pass season from the first opening and the game clock, and brings the saved
// state in line with it. No timer turns the season: CheckRefreshSeason compares the stored number
// with the computed one and lets ChangeSeason clear the state. ReceivePassReward and IsReceived
// use the stored maps without that check, so it has to run before them for the answer to concern
// the current season.
int32_t TrapPass::CycleSec() {
    return Tables::Rules::Db().data.trapPassCycleTime;
}

void TrapPass::UnlockTrapPass() {
    if (openTs != 0 || season != 0) return;
    openTs = TimeMan::NowJs();
    season = 1;
}

int32_t TrapPass::GetElapsedSeasonCount() const {
    const int32_t cycle = CycleSec();
    if (cycle <= 0) {
        // A season length of 0 would divide by zero; the pass then stays in its first season.
        LogEx::E(Log::UD, "trapPassCycleTime is {0}: trap pass seasons do not turn", cycle);
        return 0;
    }
    const int64_t elapsedSec = (TimeMan::NowJs() - openTs) / 1000;
    // With a cycle of 100 seconds, 250 seconds after the opening give 2, which callers turn into
    // season 3. The upper bound stops one short of INT32_MAX to leave room for that + 1.
    return static_cast<int32_t>(std::clamp<int64_t>(elapsedSec / cycle, INT32_MIN, INT32_MAX - 1));
}

void TrapPass::CheckRefreshSeason() {
    const int32_t current = GetElapsedSeasonCount() + 1;
    // Any difference counts, so a clock set back to an earlier season clears the state too.
    if (season != current) ChangeSeason(current);
}

void TrapPass::ChangeSeason(int32_t newSeason) {
    hasPass = false;
    normalRecvs.Clear();
    passRecvs.Clear();
    season = newSeason;
    // Set straight on the part: clearing the points is no spending the condition bus should see.
    Asset* asset = LocalData::HasInstance() ? LocalData::In().asset() : nullptr;
    if (asset == nullptr) {
        LogEx::E(Log::UD, "trap pass season {0} without an open save: the points were not cleared",
                 newSeason);
        return;
    }
    asset->SetTrapPassPoint(0);
}

const TrapPass::Recvs* TrapPass::GetPassRcvs(TrapPassKind kind) const {
    // The cast lets both lookups share one switch; RcvsOf changes nothing, and the result is const
    // again.
    return const_cast<TrapPass*>(this)->RcvsOf(kind);
}

TrapPass::Recvs* TrapPass::RcvsOf(TrapPassKind kind) {
    switch (kind) {
        case TrapPassKind::pass:
            return &passRecvs;
        case TrapPassKind::normal:
            return &normalRecvs;
    }
    return nullptr;
}

void TrapPass::ReceivePassReward(TrapPassKind kind, int32_t index) {
    if (Recvs* recvs = RcvsOf(kind)) recvs->Set(index, true);
}

bool TrapPass::IsReceived(TrapPassKind kind, int32_t index) const {
    const Recvs* recvs = GetPassRcvs(kind);
    if (recvs == nullptr) return false;
    const bool* taken = recvs->Find(index);
    // A row that was never taken has no entry and reads as false.
    return taken != nullptr && *taken;
}

int32_t TrapPass::GetLeftTimeToNextReset() const {
    // With a cycle of 100 seconds and 250 elapsed, the season ends at 300, leaving 50. The 64-bit
    // operands matter: a 30-day cycle in milliseconds already exceeds 32 bits.
    const int64_t endTs = openTs + int64_t{CycleSec()} * (int64_t{GetElapsedSeasonCount()} + 1) * 1000;
    return static_cast<int32_t>(std::clamp<int64_t>((endTs - TimeMan::NowJs()) / 1000, INT32_MIN, INT32_MAX));
}

void Pass::UnlockContents(std::string_view passKind) {
    const std::optional<PassKind> kind = engine::TryParseEnum<PassKind>(passKind);
    if (!kind) {
        LogEx::E(Log::UD, "UnlockContents: {0} is no pass kind", std::string(passKind));
        return;
    }
    if (*kind == PassKind::trapPass) trapPass.UnlockTrapPass();
}

}  // namespace UserData
