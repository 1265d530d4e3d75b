// Log: the kind tag of a game log line; the member name is printed as the tag, `to` prints none.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

enum class Log : int32_t {
    to = 0,
    Table = 1,
    Svr = 2,
    Client = 3,
    Time = 4,
    Build = 5,
    UI = 6,
    App = 7,
    Sound = 8,
    Destroy = 9,
    Check = 10,
    AI = 11,
    Battle = 12,
    Asset = 13,
    Resources = 14,
    Seq = 15,
    GD = 16,
    Stage = 17,
    UD = 18,
    Dialog = 19,
    Gift = 20,
    Cheat = 21,
    Progress = 22,
    EventLog = 23,
};
DEEPVAULT_ENUM_NAMES(Log, to, Table, Svr, Client, Time, Build, UI, App, Sound, Destroy, Check, AI, Battle,
                     Asset, Resources, Seq, GD, Stage, UD, Dialog, Gift, Cheat, Progress, EventLog)
