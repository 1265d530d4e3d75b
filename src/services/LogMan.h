// LogMan: the one dispatcher of the game's analytics events, on Port<LogMan>. An event's row in
// Tables::LogEvent gives its name; the player's eleven totals go first when the row asks for them;
// the event then goes to each SDK wrapper that already exists. Until the set-up installs LogMan,
// the port's default logs each event as not sent. Tests put a recorder in its place.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/rules/LogData.h"
#include "data/save/AssetKind.h"

class LogMan {
public:
    class Default;

    virtual ~LogMan() = default;

    // The one instance events go to: the one set last in this run, or the default that only logs.
    static LogMan& In();
    // Puts a replacement in place for this run; the caller keeps it alive while it is set. Null
    // brings back the default.
    static void Set(LogMan* replacement);
    // Installs the dispatcher itself and the data layer's way to it (the set-up does this once).
    static void InstallDispatcher();

    // Allocates the eleven default-parameter slots (boot, game-manager step).
    virtual void Init();
    // Hands the event to the instance's dispatch; a null event is ignored.
    static void Send(LogData* logData);

    // "Stage_Play_Detail" with StageId, StageResult (the outcome: 0 none, 1 win, 2 lose, 3 give-up)
    // and StarCount. The wave number is not sent.
    virtual void SendStageResult(const std::string& stageId, int32_t waveNo, int32_t winState, int32_t star);
    // "UserLv_Achieve" with the level as its sub-name for levels up to 10, then always
    // "UserLv_Achieve_Detail".
    virtual void SendUserLvAchieve(int32_t lv);
    // The spending of gold, key or diamond; any other asset sends nothing.
    virtual void SendConsumeAsset(UserData::AssetKind kind, int32_t amount, const std::string& contents,
                                  const std::string& targetId);
    // result: 1 win, 0 loss; role: 0 defence, 1 invasion.
    virtual void SendPvpResult(const std::string& league, int32_t result, int32_t role);
    // changeState: 1 promoted, 0 demoted.
    virtual void SendPvpGradeChange(const std::string& beforeLeague, int32_t changeState);
    virtual void SendLogPurchaseIAPFail();

    // A developer routine: the event as text (a rule, the name, the rule, one "key : value" line
    // per parameter). Nothing in the game calls it.
    static std::string _SendLocal(const std::string& eventName,
                                  const std::vector<LogParameterPtr>& parameterList);

    // The eleven totals as the last event that used them left them (empty before Init).
    const std::array<LogParameterPtr, static_cast<size_t>(LogParameterDefault::MAX)>& DefaultParameters()
        const {
        return defaultParameters_;
    }

protected:
    virtual void Dispatch(LogData& logData);

private:
    void SendWith(LogEvent event, std::initializer_list<LogParameterPtr> params, std::string subName = {});
    void RenewDefaultParameters();

    std::array<LogParameterPtr, static_cast<size_t>(LogParameterDefault::MAX)> defaultParameters_;
};

// The port's default: every event is logged as not sent.
class LogMan::Default final : public LogMan {
public:
    // Keeps nothing: the default holds no state.
    void Init() override {}

protected:
    void Dispatch(LogData& logData) override;
};
