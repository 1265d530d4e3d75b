// Text helpers: the localisation entry points, brace counting and the percent label.
#include "foundation/StringEx.h"

#include <cmath>
#include <cstring>

#include "foundation/Port.h"
#include "foundation/TextLookup.h"

std::string StringEx::ToLang(std::string_view id) {
    return Port<TextLookup>::In().Lang(id);
}

std::string StringEx::ToLangSys(std::string_view id) {
    return Port<TextLookup>::In().SysLang(id);
}

bool StringEx::IsEqual(const char* str1, const char* str2) {
    if (str1 == nullptr || str2 == nullptr) return str1 == str2;
    return std::strcmp(str1, str2) == 0;
}

int32_t StringEx::GetParamCount(std::string_view val) {
    // The pattern "{(.*?)}": the dot does not cross a line feed, and a brace with no closing one
    // on its line lets the search go on from the next character.
    int32_t count = 0;
    size_t i = 0;
    while (i < val.size()) {
        if (val[i] != '{') {
            ++i;
            continue;
        }
        size_t close = std::string_view::npos;
        for (size_t j = i + 1; j < val.size() && val[j] != '\n'; ++j) {
            if (val[j] == '}') {
                close = j;
                break;
            }
        }
        if (close == std::string_view::npos) {
            ++i;
        } else {
            ++count;
            i = close + 1;
        }
    }
    return count;
}

std::string StringEx::ToPercent(float val) {
    if (val >= 1.0f) return "100%";
    // The product stays a float: 0.3f * 100 lies just above 30 and rounds up to 31.
    const float scaled = val * 100.0f;
    if (std::isnan(scaled)) return "0%";
    const double up = std::ceil(static_cast<double>(scaled));
    const auto whole = up < -2147483648.0 ? int64_t{-2147483648} : static_cast<int64_t>(up);
    return std::to_string(whole) + "%";
}

std::string StringEx::AddSlash(std::string_view path) {
    if (!path.empty() && path.back() == '/') return std::string(path);
    return std::string(path) + "/";
}

std::string StringEx::RemoveSlash(std::string_view path) {
    if (!path.empty() && path.back() == '/') return std::string(path.substr(0, path.size() - 1));
    return std::string(path);
}
