// Text look-ups in the player's language.
#include "data/tables/LangTable.h"

#include <stdexcept>

#include "data/tables/AppSettings.h"
#include "engine/io/Preferences.h"

namespace Tables {

std::string LangDataSet::Get(std::string_view id, engine::SystemLanguage sl) const {
    const std::vector<std::string>* texts = data.Find(id);
    // An unknown id comes back as visible text instead of an exception, so a caller cannot tell it
    // from a real text by type.
    if (texts == nullptr) return "Wrong Id[" + std::string(id) + "]";
    const int32_t column = LanguageColumn(sl);
    // The sign is tested before the cast because an unsupported language gives -1. With two texts,
    // columns 0 and 1 pass and column 2 throws.
    if (column < 0 || static_cast<size_t>(column) >= texts->size()) {
        throw std::out_of_range("text \"" + std::string(id) + "\" has no text for " + engine::ToString(sl) +
                                " (column " + std::to_string(column) + " of " +
                                std::to_string(texts->size()) + ")");
    }
    return (*texts)[static_cast<size_t>(column)];
}

std::optional<engine::SystemLanguage> LoadSavedLanguage() {
    engine::Preferences& preferences = engine::Preferences::Default();
    // Checking the key first keeps "nothing saved" apart from a saved 0, as GetInt's default is
    // also 0.
    if (!preferences.HasKey(kLangPreference)) return std::nullopt;
    // A value of another type reads as Unknown, which no language list supports.
    return static_cast<engine::SystemLanguage>(preferences.GetInt(kLangPreference, 0));
}

engine::SystemLanguage ActivatedLanguage() {
    // The saved value is converted on each call and not written back, so the preference keeps what
    // was stored.
    if (std::optional<engine::SystemLanguage> saved = LoadSavedLanguage())
        return AppSettings::ConvertSupportLanguage(*saved);
    return AppSettings::ConvertSupportLanguage();
}

int32_t LanguageColumn(engine::SystemLanguage sl) {
    return AppSettings::GetSupportedLanguageIndex(sl);
}

}  // namespace Tables
