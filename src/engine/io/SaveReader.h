// SaveReader: the strings of one save file, handed out in order; a read past the end fails.
#pragma once

#include <string>
#include <vector>

#include "engine/io/SaveStatus.h"

namespace engine {

class SaveReader {
public:
    SaveReader() = default;
    SaveReader(std::vector<std::string> strings, SaveReadState state, SaveStatus mainStatus);

    // The next string of the sequence; EndOfData past the last one, NotOpen after Close.
    SaveStatus ReadString(std::string& out);
    bool IsOpen() const { return open_; }
    void Close();

    SaveReadState State() const { return state_; }
    // What was found in the save file itself (Ok, NotFound, Damaged or IoError): a caller that got
    // the backup or a prefix can tell a damaged file, worth moving aside, from a passing I/O error.
    SaveStatus MainStatus() const { return mainStatus_; }
    size_t Count() const { return strings_.size(); }
    size_t Position() const { return next_; }
    const std::vector<std::string>& Strings() const { return strings_; }

private:
    std::vector<std::string> strings_;
    size_t next_ = 0;
    SaveReadState state_ = SaveReadState::Absent;
    SaveStatus mainStatus_ = SaveStatus::NotFound;
    bool open_ = false;
};

}  // namespace engine
