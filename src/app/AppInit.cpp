// AppInit: the language preference and the start-up status.
#include "app/AppInit.h"

#include "data/tables/LangTable.h"
#include "engine/io/Preferences.h"
#include "foundation/LogEx.h"

// Tracks start-up as a status and a result, and stores the chosen language in the default
// preferences. OnAwake sets Ready, StartProcess moves to InProgress, and StopProcess ends in
// Stopped with the given result. IsStatus asks through the singleton and answers false while there
// is no instance.
bool AppInit::IsStatus(Status s) {
    return HasInstance() && In()->status_ == s;
}

void AppInit::StartProcess(Language lang) {
    // Saved first, so the read-back in the other overload already finds the new language.
    SaveLanguage(lang);
    StartProcess();
}

void AppInit::StartProcess() {
    status_ = Status::InProgress;
    result_ = Result::NoError;
    (void)LoadLanguage();  // read back as the language look-ups will
}

void AppInit::StopProcess(Result res) {
    status_ = Status::Stopped;
    result_ = res;
    SetEnabled(false);
}

void AppInit::SaveLanguage(Language sl) {
    // Stops the build if the key written here and the key the language tables read ever differ.
    static_assert(std::string_view(LANG_PREF) == std::string_view(Tables::kLangPreference));
    engine::Preferences& preferences = engine::Preferences::Default();
    preferences.SetInt(LANG_PREF, static_cast<int32_t>(sl));
    // A failed save is only logged, and start-up goes on.
    if (!preferences.Save()) LogEx::E(Log::App, "the language {0} could not be saved", engine::ToString(sl));
}

std::optional<AppInit::Language> AppInit::LoadLanguage() {
    return Tables::LoadSavedLanguage();
}

void AppInit::OnAwake() {
    status_ = Status::Ready;
    result_ = Result::NoError;
    SetEnabled(false);  // nothing to do each frame
}
