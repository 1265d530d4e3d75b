// AppSettings: the version texts and the language set-up of the settings asset "AppSettings".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/SettingsAsset.h"
#include "engine/io/DeviceInfo.h"
#include "engine/io/JsonFields.h"

class AppSettings : public SettingsAsset<AppSettings> {
public:
    using Language = engine::SystemLanguage;

    static constexpr const char* ASSET_NAME = "AppSettings";
    static constexpr const char* kResourcePath = ASSET_NAME;

    std::string version;
    std::string bundleVersionCode;
    std::string storeVersion;
    Language defaultLanguage = Language::Unknown;  // used when the wanted language is not supported
    // A language's index here is its column in the text tables.
    std::vector<Language> supportedLanguages;
    std::vector<Language> selectLanguages;            // offered by the language popup, in order
    std::vector<std::string> supportedLanguageNames;  // parallel to supportedLanguages
    std::string developFont;
    std::string richTextFont;  // the rich-text font whose glyph cache a language change clears
    std::string richTextMaterialPreset;
    std::string leaderboardId;

    DEEPVAULT_JSON_FIELDS(version, bundleVersionCode, storeVersion, defaultLanguage, supportedLanguages,
                          selectLanguages, supportedLanguageNames, developFont, richTextFont,
                          richTextMaterialPreset, leaderboardId)

    // --- over In (the constructor's empty set-up while the asset is missing) ---
    // Index of sl in supportedLanguages, -1 when absent.
    static int32_t GetSupportedLanguageIndex(Language sl);
    static bool CheckSupportedLanguage(Language sl) { return GetSupportedLanguageIndex(sl) >= 0; }
    // The display name of a supported language; the empty text for any other.
    static std::string GetSupportedLanguageName(Language sl);
    // The language's member name in lower case ("korean").
    static std::string MakeLangAssetName(Language sl);
    static const std::vector<Language>& GetSupportedLanguages();
    // hopeLanguage when supported, else defaultLanguage.
    static Language ConvertSupportLanguage(Language hopeLanguage);
    // The same for the device's language.
    static Language ConvertSupportLanguage();
    // "{0}.{1}.{2}" of code / 100000, code % 100000 / 1000 and code % 1000: 102003 gives "1.2.3".
    static std::string GetVersionFromBundle(int32_t bundleCode);
    // The version text of the developer flags' BundleVersionCode.
    static std::string GetVersion();

    const std::string& GetAppleVersion() const { return version; }
};
