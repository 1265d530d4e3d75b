// AppInit: the language the player plays in, kept in the preference "Lang", and the start-up status
// that the boot moves on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/io/DeviceInfo.h"
#include "engine/text/EnumNames.h"
#include "foundation/SingletonMono.h"

class AppInit : public SingletonMono<AppInit> {
public:
    using Language = engine::SystemLanguage;

    enum class Status : int32_t { Ready = 0, InProgress = 1, Stopped = 2, Completed = 3 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(Status, Ready, InProgress, Stopped, Completed)
    enum class Result : int32_t { NoError = 0, NeedMarket = 4 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(Result, NoError, NeedMarket)

    // The preference key. It holds the engine's language number, the one the text tables read.
    static constexpr const char* LANG_PREF = "Lang";

    Status status() const { return status_; }
    Result result() const { return result_; }
    const std::string& ipAddress() const { return ipAddress_; }
    void SetIpAddress(std::string address) { ipAddress_ = std::move(address); }

    // True when an AppInit exists and is in that status; never creates one.
    static bool IsStatus(Status s);
    static bool isReady() { return IsStatus(Status::Ready); }
    static bool isInProgress() { return IsStatus(Status::InProgress); }
    static bool isStopped() { return IsStatus(Status::Stopped); }
    static bool isCompleted() { return IsStatus(Status::Completed); }

    // Stores the language, then InProgress with NoError.
    void StartProcess(Language lang);
    void StartProcess();
    // Stopped with that result; the component is switched off.
    void StopProcess(Result res);

    // Writes "Lang" and saves the preferences at once, so the choice survives a crash.
    static void SaveLanguage(Language sl);
    // The stored language; nullopt while none was chosen.
    static std::optional<Language> LoadLanguage();

    void OnAwake() override;

private:
    Status status_ = Status::Ready;
    Result result_ = Result::NoError;
    std::string ipAddress_;
};
