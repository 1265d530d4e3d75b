// Outcomes of the save-file store: the status of one call and how a read was served.
#pragma once

namespace engine {

enum class SaveStatus {
    Ok,
    NotFound,   // no such file
    EndOfData,  // a read past the last string
    Damaged,    // the file exists but fails its checks
    IoError,    // the file system refused (the message went to the log)
    BadName,    // a name that is empty, too long, hidden, or not a plain file name
    NotOpen,    // a reader or writer used after Close
};

// Where the strings of a read came from.
enum class SaveReadState {
    Whole,       // the save file, whole
    BackupUsed,  // the save file was damaged or missing; the whole backup was read
    Partial,     // no whole file: the intact strings before the damage
    Absent,      // neither the save file nor its backup exists
};

const char* ToString(SaveStatus status);
const char* ToString(SaveReadState state);

}  // namespace engine
