// The collecting writer of a save sequence.
#include "engine/io/SaveWriter.h"

namespace engine {

// Gathers strings in memory and passes the whole list to the store on each Save; writes after
// Close are dropped, and a later Save gives NotOpen.
SaveWriter::SaveWriter(SaveFileStore store, std::string name) : store_(std::move(store)), name_(std::move(name)) {}

void SaveWriter::WriteString(std::string text) {
    if (open_) strings_.push_back(std::move(text));
}

SaveStatus SaveWriter::Save() {
    if (!open_) return SaveStatus::NotOpen;
    return store_.Write(name_, strings_);
}

void SaveWriter::Close() {
    open_ = false;
    strings_.clear();
}

}  // namespace engine
