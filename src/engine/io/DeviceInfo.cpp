// Detection of the device facts from the environment, uname and the firmware tables.
#include "engine/io/DeviceInfo.h"

#include <sys/utsname.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "engine/io/TextFile.h"

namespace engine {
namespace {

// Collects the locale, operating system and hardware model into one DeviceFacts and keeps it
// beside the application's version. Facts runs Detect when nothing is stored, with the real
// environment and file system as sources, and later calls return the stored result until SetFacts
// replaces or clears it. The stored facts and the version are function-local statics, built on
// first use, and share this one mutex, which has to be held around CurrentFacts and Version.
std::mutex& FactsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<DeviceFacts>& CurrentFacts() {
    static std::optional<DeviceFacts> facts;
    return facts;
}

std::string& Version() {
    static std::string version;
    return version;
}

std::string Trim(std::string_view text) {
    size_t start = text.find_first_not_of(" \t\r\n");
    // Text with nothing but blanks has no first character to keep and gives an empty string.
    if (start == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    // end is the index of the last kept character, hence the + 1: " ab " has start 1 and end 2, so
    // 2 characters are taken.
    return std::string(text.substr(start, end - start + 1));
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Only ASCII letters change, whatever the C locale is, so codes compare the same on each
        // system; other bytes pass through.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Several codes may lead to one language, such as "nb", "nn" and "no". "zh" stands for both
// Chinese forms here, and LanguageFromLocale picks between them.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 38> kLanguageCodes{{
    {"en", SystemLanguage::English},    {"ko", SystemLanguage::Korean},
    {"ja", SystemLanguage::Japanese},   {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"es", SystemLanguage::Spanish},
    {"pt", SystemLanguage::Portuguese}, {"it", SystemLanguage::Italian},
    {"ru", SystemLanguage::Russian},    {"th", SystemLanguage::Thai},
    {"vi", SystemLanguage::Vietnamese}, {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"tr", SystemLanguage::Turkish},
    {"ar", SystemLanguage::Arabic},     {"nl", SystemLanguage::Dutch},
    {"pl", SystemLanguage::Polish},     {"sv", SystemLanguage::Swedish},
    {"da", SystemLanguage::Danish},     {"fi", SystemLanguage::Finnish},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},  {"cs", SystemLanguage::Czech},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},
    {"ro", SystemLanguage::Romanian},   {"sk", SystemLanguage::Slovak},
    {"uk", SystemLanguage::Ukrainian},  {"bg", SystemLanguage::Bulgarian},
    {"hi", SystemLanguage::Hindi},      {"ms", SystemLanguage::Malay},
    {"ca", SystemLanguage::Catalan},    {"zh", SystemLanguage::ChineseSimplified},
    {"eng", SystemLanguage::English},   {"kor", SystemLanguage::Korean},
}};

// The value of KEY="..." in an os-release file.
std::string OsReleaseValue(std::string_view text, std::string_view key) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline; it then runs to the end of the text.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // The key must start the line and be followed directly by '=', so NAME matches neither
        // PRETTY_NAME= nor NAME_X=. The size test comes first because it makes line[key.size()] a
        // valid read.
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=') {
            std::string value = Trim(line.substr(key.size() + 1));
            // Quotes go only as a matching pair. The length test keeps a lone quote from counting
            // as both ends.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            return value;
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

const DeviceFacts& DeviceInfo::Facts() {
    // The lock is held through the whole detection, so two threads cannot both detect. The mutex
    // is not recursive: nothing called from here may go back into Facts, SetFacts or the version
    // methods.
    std::lock_guard lock(FactsMutex());
    if (!CurrentFacts()) {
        CurrentFacts() = Detect([](const char* name) { return std::getenv(name); },
                                [](const char* path) -> std::optional<std::string> {
                                    ResourceResult<std::string> text = TextFile::Read(path);
                                    if (!text) return std::nullopt;
                                    return std::move(*text);
                                });
    }
    return *CurrentFacts();
}

void DeviceInfo::SetFacts(std::optional<DeviceFacts> facts) {
    std::lock_guard lock(FactsMutex());
    CurrentFacts() = std::move(facts);
}

std::string DeviceInfo::OperatingSystem() {
    const DeviceFacts& facts = Facts();
    std::string text = facts.osName;
    // The separator appears only when something stands before it, so a missing name leaves no
    // leading blank.
    if (!facts.osVersion.empty()) text += (text.empty() ? "" : " ") + facts.osVersion;
    if (!facts.osDistribution.empty()) text += (text.empty() ? "" : " ") + ("(" + facts.osDistribution + ")");
    return text;
}

std::string DeviceInfo::AppVersion() {
    std::lock_guard lock(FactsMutex());
    return Version();
}

void DeviceInfo::SetAppVersion(std::string version) {
    std::lock_guard lock(FactsMutex());
    Version() = std::move(version);
}

std::string DeviceInfo::LocaleFromEnvironment(const EnvironmentLookup& lookup) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (value && *value) return value;
    }
    return {};
}

SystemLanguage DeviceInfo::LanguageFromLocale(std::string_view locale, std::string* languageCode,
                                              std::string* regionCode) {
    // language[_REGION][.codeset][@modifier]
    std::string_view rest = locale;
    std::string_view modifier;
    // The parts are cut from the back, as the modifier follows the codeset. "ca_ES.UTF-8@valencia"
    // first yields "valencia", then loses ".UTF-8", and "ca_ES" splits into "ca" and "ES".
    if (size_t at = rest.find('@'); at != std::string_view::npos) {
        modifier = rest.substr(at + 1);
        rest = rest.substr(0, at);
    }
    if (size_t dot = rest.find('.'); dot != std::string_view::npos) rest = rest.substr(0, dot);
    std::string_view language = rest;
    std::string_view region;
    if (size_t cut = rest.find_first_of("_-"); cut != std::string_view::npos) {
        language = rest.substr(0, cut);
        region = rest.substr(cut + 1);
    }
    std::string code = Lower(language);
    // The codeset is gone by now, so "C.UTF-8" is caught too. The empty code matches no table
    // entry and ends as Unknown.
    if (code == "c" || code == "posix") code.clear();
    std::string regionUpper = Upper(region);
    // Written before the lookup, so a language the table lacks still reports its code and region.
    if (languageCode) *languageCode = code;
    if (regionCode) *regionCode = regionUpper;

    for (const auto& [known, value] : kLanguageCodes) {
        if (known != code) continue;
        if (value != SystemLanguage::ChineseSimplified) return value;
        std::string script = Lower(modifier);
        // The script can arrive as a modifier ("zh@hant") or in the region's place ("zh-Hant").
        // Plain "zh" and "zh_CN" meet none of these tests and give Simplified.
        bool traditional = regionUpper == "TW" || regionUpper == "HK" || regionUpper == "MO" ||
                           script == "hant" || Lower(region) == "hant";
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Unknown;
}

// No step here can fail the whole: a source that gives nothing leaves its fact empty or on a
// fallback.
DeviceFacts DeviceInfo::Detect(const EnvironmentLookup& lookup, const FileReader& readFile) {
    DeviceFacts facts;
    facts.locale = LocaleFromEnvironment(lookup);
    facts.language = LanguageFromLocale(facts.locale, &facts.languageCode, &facts.regionCode);

    std::string machine;
    struct utsname names {};
    // If uname fails, machine stays empty too, and the model below may fall back to "PC".
    if (::uname(&names) == 0) {
        facts.osName = names.sysname;
        facts.osVersion = names.release;
        machine = names.machine;
    } else {
        facts.osName = "Linux";
    }
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        if (std::optional<std::string> text = readFile(path)) {
            facts.osDistribution = OsReleaseValue(*text, "PRETTY_NAME");
            if (facts.osDistribution.empty()) facts.osDistribution = OsReleaseValue(*text, "NAME");
            // The first file that can be read decides, even when it holds neither name.
            break;
        }
    }

    // An unreadable firmware entry counts as empty. Trim also drops the newline that ends such
    // files, which would otherwise land inside the model text.
    std::string product = Trim(readFile("/sys/class/dmi/id/product_name").value_or(""));
    std::string vendor = Trim(readFile("/sys/class/dmi/id/sys_vendor").value_or(""));
    if (!product.empty()) {
        // The vendor only adds to a product name; without a product it is ignored and the machine
        // type is used.
        facts.deviceModel = vendor.empty() ? product : product + " (" + vendor + ")";
    } else {
        facts.deviceModel = machine.empty() ? "PC" : machine;
    }
    return facts;
}

}  // namespace engine
