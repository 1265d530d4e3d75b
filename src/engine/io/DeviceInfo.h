// What the device tells about itself: the system language (from LC_ALL, LC_MESSAGES or LANG),
// the operating system's name and version, a device model text, and the application's version
// (set by the executable). Tests replace the facts with their own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/EnumNames.h"

namespace engine {

// The languages a device can report. The numbers are stored in preferences: never renumber.
enum class SystemLanguage {
    Unknown = 0,
    English = 1,
    Korean = 2,
    Japanese = 3,
    ChineseSimplified = 4,
    ChineseTraditional = 5,
    French = 6,
    German = 7,
    Spanish = 8,
    Portuguese = 9,
    Italian = 10,
    Russian = 11,
    Thai = 12,
    Vietnamese = 13,
    Indonesian = 14,
    Turkish = 15,
    Arabic = 16,
    Dutch = 17,
    Polish = 18,
    Swedish = 19,
    Danish = 20,
    Finnish = 21,
    Norwegian = 22,
    Czech = 23,
    Greek = 24,
    Hebrew = 25,
    Hungarian = 26,
    Romanian = 27,
    Slovak = 28,
    Ukrainian = 29,
    Bulgarian = 30,
    Hindi = 31,
    Malay = 32,
    Catalan = 33,
};
DEEPVAULT_ENUM_NAMES(SystemLanguage, Unknown, English, Korean, Japanese, ChineseSimplified,
                     ChineseTraditional, French, German, Spanish, Portuguese, Italian, Russian, Thai,
                     Vietnamese, Indonesian, Turkish, Arabic, Dutch, Polish, Swedish, Danish, Finnish,
                     Norwegian, Czech, Greek, Hebrew, Hungarian, Romanian, Slovak, Ukrainian, Bulgarian,
                     Hindi, Malay, Catalan)

struct DeviceFacts {
    std::string locale;        // as the environment gave it ("ko_KR.UTF-8"); "" when none is set
    std::string languageCode;  // "ko"; "" for the "C" and "POSIX" locales
    std::string regionCode;    // "KR"; "" when the locale names none
    SystemLanguage language = SystemLanguage::Unknown;
    std::string osName;          // "Linux"
    std::string osVersion;       // the kernel release, "6.1.0-18-amd64"
    std::string osDistribution;  // "Debian GNU/Linux 12 (bookworm)", "" when unknown
    std::string deviceModel;     // "<product> (<vendor>)" from the firmware tables, else the machine type
};

class DeviceInfo {
public:
    // The facts of this device, detected on first use.
    static const DeviceFacts& Facts();
    // Tests set their own facts; nullopt detects the real ones again.
    static void SetFacts(std::optional<DeviceFacts> facts);

    static SystemLanguage Language() { return Facts().language; }
    // "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))".
    static std::string OperatingSystem();
    static std::string DeviceModel() { return Facts().deviceModel; }

    // The version of the running application; "" until the executable sets it at start-up.
    static std::string AppVersion();
    static void SetAppVersion(std::string version);

    // The pieces of the detection, with the environment and the file system passed in.
    using EnvironmentLookup = std::function<const char*(const char* name)>;
    using FileReader = std::function<std::optional<std::string>(const char* path)>;
    // LC_ALL, else LC_MESSAGES, else LANG: the first that is set and not empty.
    static std::string LocaleFromEnvironment(const EnvironmentLookup& lookup);
    // "ko_KR.UTF-8" gives Korean with "ko" and "KR"; "zh_TW" ChineseTraditional; "C" Unknown.
    static SystemLanguage LanguageFromLocale(std::string_view locale, std::string* languageCode = nullptr,
                                             std::string* regionCode = nullptr);
    static DeviceFacts Detect(const EnvironmentLookup& lookup, const FileReader& readFile);
};

}  // namespace engine
