// The language and version helpers of AppSettings.
#include "data/tables/AppSettings.h"

#include <algorithm>
#include <cctype>

#include "data/tables/GlobalData.h"
#include "engine/text/Format.h"

// Answers language questions from the settings asset, or from its default set-up while that is
// missing, and builds version texts. The index found here underlies the support check, the display
// name and the fallback to the default language.
int32_t AppSettings::GetSupportedLanguageIndex(Language sl) {
    const std::vector<Language>& languages = InOrDefault().supportedLanguages;
    auto found = std::find(languages.begin(), languages.end(), sl);
    return found == languages.end() ? -1 : static_cast<int32_t>(found - languages.begin());
}

std::string AppSettings::GetSupportedLanguageName(Language sl) {
    const int32_t index = GetSupportedLanguageIndex(sl);
    const std::vector<std::string>& names = InOrDefault().supportedLanguageNames;
    // The two lists are parallel only by their data, so a name list that is too short gives an
    // empty text instead of a read past its end.
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return {};
    return names[static_cast<size_t>(index)];
}

std::string AppSettings::MakeLangAssetName(Language sl) {
    std::string name = engine::ToString(sl);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

const std::vector<AppSettings::Language>& AppSettings::GetSupportedLanguages() {
    return InOrDefault().supportedLanguages;
}

AppSettings::Language AppSettings::ConvertSupportLanguage(Language hopeLanguage) {
    if (CheckSupportedLanguage(hopeLanguage)) return hopeLanguage;
    // The default is returned without a check that it is itself in the supported list.
    return InOrDefault().defaultLanguage;
}

AppSettings::Language AppSettings::ConvertSupportLanguage() {
    return ConvertSupportLanguage(engine::DeviceInfo::Language());
}

std::string AppSettings::GetVersionFromBundle(int32_t bundleCode) {
    // The last three digits are the third part, the two before them the second, and the rest the
    // first: 1234567 gives "12.34.567".
    return engine::Format("{0}.{1}.{2}", bundleCode / 100000, (bundleCode % 100000) / 1000,
                          bundleCode % 1000);
}

std::string AppSettings::GetVersion() {
    return GetVersionFromBundle(GlobalData::BundleVersionCode());
}
