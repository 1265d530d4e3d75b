// The key texts and the wrapping counts of Progress.
#include "data/save/Progress.h"

#include <charconv>
#include <stdexcept>

// Stores counts under flat texts and converts between those texts and condition keys. ConvKey
// joins the three pieces and ToTuple splits them at the first two underscores, so a kind must not
// contain an underscore, while a target may. Add and Sub read through Get, where an absent key is
// 0, and store the new count.
std::string Progress::ConvKey(std::string_view kind, int32_t eventNo, std::string_view target) {
    std::string key;
    // Two underscores and at most 11 characters of number ("-2147483648") make 13, so 14 is enough
    // for any key.
    key.reserve(kind.size() + target.size() + 14);
    key.append(kind);
    key.push_back('_');
    key.append(std::to_string(eventNo));
    key.push_back('_');
    key.append(target);
    return key;
}

CondiKey Progress::ToTuple(std::string_view key) {
    const size_t first = key.find('_');
    // Without a first underscore the second search is skipped, since npos + 1 wraps to 0 and would
    // search from the start.
    const size_t second = first == std::string_view::npos ? first : key.find('_', first + 1);
    if (second == std::string_view::npos)
        throw std::invalid_argument("a progress key has the form kind_eventNo_target: \"" + std::string(key) +
                                    "\"");
    const std::string_view number = key.substr(first + 1, second - first - 1);
    int32_t eventNo = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), eventNo);
    // from_chars stops quietly at the first character that does not fit, so the end is compared
    // too: "1x" is refused.
    if (error != std::errc() || end != number.data() + number.size() || number.empty())
        throw std::invalid_argument("the event number of progress key \"" + std::string(key) +
                                    "\" is not a 32-bit integer");
    // Stage ids hold underscores themselves ("normal_1_1"), so the target is the whole rest.
    const std::string_view target = key.substr(second + 1);
    CondiKey tuple(std::string(key.substr(0, first)), eventNo);
    // An empty target stays absent, and ConvKey turns such a key back into the same text.
    if (!target.empty()) tuple.target = std::string(target);
    return tuple;
}

uint64_t Progress::Set(const std::string& key, uint64_t val) {
    return progress.Set(key, val);
}

uint64_t Progress::Get(std::string_view key) const {
    const uint64_t* stored = progress.Find(key);
    return stored != nullptr ? *stored : 0;
}

uint64_t Progress::Add(const std::string& key, uint64_t add) {
    return progress.Set(key, Get(key) + add);
}

uint64_t Progress::Sub(const std::string& key, uint64_t sub) {
    // Taking 5 from a count of 3 stores 18446744073709551614.
    return progress.Set(key, Get(key) - sub);
}
