// UserData::TrapPass and UserData::Pass: the trap pass season: the paid track owned, the rewards
// taken on each track, when the pass was first opened and the season the state belongs to.
#pragma once

#include <cstdint>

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
    bool hasPass = false;                           // the paid track is owned this season
    engine::Dictionary<int32_t, bool> normalRecvs;  // row index -> taken, free track
    engine::Dictionary<int32_t, bool> passRecvs;    // row index -> taken, paid track
    int64_t openTs = 0;                             // game ms of the first opening; 0 = never
    int32_t season = 0;                             // 1 = first

    void Init() { *this = TrapPass(); }

    DEEPVAULT_JSON_FIELDS(hasPass, normalRecvs, passRecvs, openTs, season)
};

class Pass : public PartJson::ObjectPart<Pass> {
public:
    TrapPass trapPass;

    Pass() { Init(); }

    void Init() override { trapPass = TrapPass(); }
    void SetStartData() override { trapPass.Init(); }
    void SetEmptyData() override { trapPass.Init(); }
    void CopyFrom(const Pass& data) { trapPass = data.trapPass; }

    DEEPVAULT_JSON_FIELDS(trapPass)
};

}  // namespace UserData
