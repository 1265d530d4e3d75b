// UserData::TrapPass and UserData::Pass: the trap pass season: the paid track owned, the rewards
// taken on each track, when the pass was first opened and the season the state belongs to.
// Seasons are counted from the first opening: season n covers [openTs + (n - 1) x cycle,
// openTs + n x cycle), and a change is applied lazily, straight to the current number.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/save/PartJson.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/text/EnumNames.h"

namespace UserData {

enum class TrapPassKind : int32_t { normal = 0, pass = 1 };
DEEPVAULT_ENUM_NAMES(TrapPassKind, normal, pass)

enum class PassKind : int32_t { trapPass = 0 };
DEEPVAULT_ENUM_NAMES(PassKind, trapPass)

class TrapPass {
public:
    using Recvs = engine::Dictionary<int32_t, bool>;

    bool hasPass = false;  // the paid track is owned this season
    Recvs normalRecvs;     // row index -> taken, free track
    Recvs passRecvs;       // row index -> taken, paid track
    int64_t openTs = 0;    // game ms of the first opening; 0 = never
    int32_t season = 0;    // 1 = first

    void Init() { *this = TrapPass(); }
    // Opens the pass at the game clock's now, once: a pass opened before keeps its first time.
    void UnlockTrapPass();
    // Whole seasons (of the rules' trap-pass cycle, in seconds) since the first opening; 0 while
    // the rules give no cycle (logged).
    int32_t GetElapsedSeasonCount() const;
    int32_t GetCurrentTimeSeason() const { return GetElapsedSeasonCount() + 1; }
    // Moves the saved state to the season the clock is in.
    void CheckRefreshSeason();
    // A new season: ownership, both taken maps and the trap-pass points are cleared.
    void ChangeSeason(int32_t newSeason);
    void PurchasePass() { hasPass = true; }
    // The taken map of a track; null for a value that is no track.
    const Recvs* GetPassRcvs(TrapPassKind kind) const;
    void ReceivePassReward(TrapPassKind kind, int32_t index);
    bool IsReceived(TrapPassKind kind, int32_t index) const;
    // Seconds from now to the end of the current season.
    int32_t GetLeftTimeToNextReset() const;
    int32_t GetLeftResetTime() {
        CheckRefreshSeason();
        return GetLeftTimeToNextReset();
    }

    DEEPVAULT_JSON_FIELDS(hasPass, normalRecvs, passRecvs, openTs, season)

private:
    Recvs* RcvsOf(TrapPassKind kind);
    // The rules' season length in seconds; 0 or less is logged by the callers' guard.
    static int32_t CycleSec();
};

class Pass : public PartJson::ObjectPart<Pass> {
public:
    TrapPass trapPass;

    Pass() { Init(); }

    void Init() override { trapPass = TrapPass(); }
    void SetStartData() override { trapPass.Init(); }
    void SetEmptyData() override { trapPass.Init(); }
    void CopyFrom(const Pass& data) { trapPass = data.trapPass; }

    // The unlock of a pass content: opens the trap pass for "trapPass" (once); other names do
    // nothing, a name that is no PassKind with an error.
    void UnlockContents(std::string_view passKind);

    DEEPVAULT_JSON_FIELDS(trapPass)
};

}  // namespace UserData
