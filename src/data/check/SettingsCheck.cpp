// The settings assets of a data folder.
#include "data/check/SettingsCheck.h"

#include <optional>
#include <string>
#include <type_traits>

#include "data/tables/AppSettings.h"
#include "data/tables/AutoSettings.h"
#include "data/tables/DisplaySettings.h"
#include "data/tables/GameConfig.h"
#include "data/tables/ScriptableGlobalData.h"
#include "engine/io/JsonReader.h"
#include "engine/io/Resources.h"

namespace Tables::Check {

namespace {

// The asset read strictly; nullopt (with a finding) when it cannot be read at all.
template <class T>
std::optional<T> ReadWhole(CheckContext& c) {
    // The asset's path serves twice: to load the text, and as the table name in every finding
    // about it.
    const char* path = T::kResourcePath;
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        c.Add(path, "", "", text.Error());
        return std::nullopt;
    }
    engine::JsonReadOptions options;
    // Unknown and missing members are collected as notes and become findings below; they do not
    // make the read fail.
    options.noteUnknownKeys = true;
    options.noteMissingKeys = true;
    engine::JsonReader reader(options);
    T value;
    auto outcome = reader.ReadText(*text, value);
    // A repeated key still yields a value, so it counts as read and the caller's checks can go on.
    if (outcome != engine::JsonReader::TextOutcome::Ok &&
        outcome != engine::JsonReader::TextOutcome::RepeatedKey) {
        c.Add(path, "", "", "cannot be read: " + reader.ErrorText());
        return std::nullopt;
    }
    // A note locates its member by a JSON pointer, and dropping the leading slash turns
    // "/JumpStageNo" into "JumpStageNo". The test for empty is needed because substr(1) throws on
    // an empty string.
    for (const engine::JsonIssue& note : reader.Notes())
        c.Add(path, "", note.pointer.empty() ? std::string() : note.pointer.substr(1), note.message);
    return value;
}

// Every true/false member of a developer asset must be false in shipped data.
template <class T>
void SwitchesOff(CheckContext& c, const T& value) {
    // The visitor gets members of every type. The compile-time test drops the non-bool ones, which
    // might not even convert to a condition.
    auto visit = [&](std::string_view name, const auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, bool>) {
            if (field) c.Add(T::kResourcePath, "", name, "a developer switch is on in the shipped settings");
        }
    };
    T::JsonFieldsOf(value, visit);
}

}  // namespace

void SettingsCheck::Run(CheckContext& context) {
    // The results of these two are dropped: reading them already records the findings, and no
    // value in them is tested.
    ReadWhole<GameConfig>(context);
    ReadWhole<DisplaySettings>(context);
    if (auto app = ReadWhole<AppSettings>(context)) {
        if (app->supportedLanguages.empty())
            context.Add(AppSettings::kResourcePath, "", "supportedLanguages",
                        "no language; the texts need one");
        // The two lists are matched by position, so a differing length leaves a language or a name
        // without its partner.
        if (app->supportedLanguageNames.size() != app->supportedLanguages.size())
            context.Add(AppSettings::kResourcePath, "", "supportedLanguageNames",
                        "not parallel to supportedLanguages");
    }
    if (auto flags = ReadWhole<ScriptableGlobalData>(context)) {
        SwitchesOff(context, *flags);
        // SwitchesOff looks only at bool members, so this number needs its own test, as does the
        // AutoStartStageID text below.
        if (flags->JumpStageNo != 0)
            context.Add(ScriptableGlobalData::kResourcePath, "", "JumpStageNo",
                        "a developer jump is set in the shipped settings");
    }
    if (auto automation = ReadWhole<AutoSettings>(context)) {
        SwitchesOff(context, *automation);
        if (!automation->AutoStartStageID.empty())
            context.Add(AutoSettings::kResourcePath, "", "AutoStartStageID",
                        "a developer auto-start is set in the shipped settings");
    }
}

}  // namespace Tables::Check
