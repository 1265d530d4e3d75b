// The key texts and the wrapping counts of Progress.
#include "data/save/Progress.h"

std::string Progress::ConvKey(std::string_view kind, int32_t eventNo, std::string_view target) {
    std::string key;
    key.reserve(kind.size() + target.size() + 14);
    key.append(kind);
    key.push_back('_');
    key.append(std::to_string(eventNo));
    key.push_back('_');
    key.append(target);
    return key;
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
    return progress.Set(key, Get(key) - sub);
}
