// The in-order reading of a loaded save sequence.
#include "engine/io/SaveReader.h"

namespace engine {

// Hands out a loaded list of strings one at a time through next_, which only moves forward until
// Close drops the strings and sets it back to zero.
SaveReader::SaveReader(std::vector<std::string> strings, SaveReadState state, SaveStatus mainStatus)
    : strings_(std::move(strings)), state_(state), mainStatus_(mainStatus), open_(true) {}

SaveStatus SaveReader::ReadString(std::string& out) {
    if (!open_) return SaveStatus::NotOpen;
    if (next_ >= strings_.size()) return SaveStatus::EndOfData;
    out = strings_[next_++];
    return SaveStatus::Ok;
}

void SaveReader::Close() {
    open_ = false;
    strings_.clear();
    next_ = 0;
}

}  // namespace engine
