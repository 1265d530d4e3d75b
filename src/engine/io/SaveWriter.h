// SaveWriter: collects a sequence of strings and replaces the save file with exactly them.
#pragma once

#include <string>
#include <vector>

#include "engine/io/SaveFileStore.h"
#include "engine/io/SaveStatus.h"

namespace engine {

class SaveWriter {
public:
    SaveWriter(SaveFileStore store, std::string name);

    // Appends the next string of the sequence (its position is its identity).
    void WriteString(std::string text);
    // Replaces the file with the strings written so far, crash-safely (see SaveFileStore::Write).
    // The strings stay, so a failed save can be retried.
    SaveStatus Save();
    bool IsOpen() const { return open_; }
    // Drops the strings; later writes and saves report NotOpen.
    void Close();
    size_t Count() const { return strings_.size(); }

private:
    SaveFileStore store_;
    std::string name_;
    std::vector<std::string> strings_;
    bool open_ = true;
};

}  // namespace engine
