// The text tables' shared shape: each text id maps to one text per supported language, in the order
// of AppSettings' supported-language list, read in the player's active language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/DeviceInfo.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct LangDataSet : DataBase {
    engine::Dictionary<std::string, std::vector<std::string>> data;

    // The id's text at the language's column; "Wrong Id[<id>]" for an id the table lacks. A
    // language outside the supported list, or an id with too few texts, throws std::out_of_range.
    std::string Get(std::string_view id, engine::SystemLanguage sl) const;

    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

// The preference that keeps the language the player chose (an integer SystemLanguage).
inline constexpr const char* kLangPreference = "Lang";

// The language saved under "Lang", or nullopt while none is saved.
std::optional<engine::SystemLanguage> LoadSavedLanguage();
// The saved language when there is one, else the device's, either passed through
// AppSettings::ConvertSupportLanguage, so an unsupported or stale value reads as the default language.
engine::SystemLanguage ActivatedLanguage();
// The language's column in the text tables; -1 when it is not supported.
int32_t LanguageColumn(engine::SystemLanguage sl);

template <class T>
class LangTable : public TableBase<T, LangDataSet> {
public:
    static engine::SystemLanguage activatedLanguage() { return ActivatedLanguage(); }
    // The id's text in the active language.
    static std::string Get(std::string_view id) { return T::Db().Get(id, activatedLanguage()); }
    static int32_t GetIdx(engine::SystemLanguage sl) { return LanguageColumn(sl); }
};

}  // namespace Tables
