// Tables::ICSVTable: what a content tool knows of any table's sheet reader.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Tables {

class ICSVTable {
public:
    virtual ~ICSVTable() = default;

    // Reads the sheet csvPath/tblName.tsv; false when it could not be read.
    virtual bool Load(const std::filesystem::path& csvPath, std::string_view tblName) = 0;
    virtual std::string GetVersion() const = 0;
    // The data set as the JSON text the game loads: compact, and indented for reading.
    virtual std::string ExportJsonForClient() = 0;
    virtual std::string ExportJsonForServer() = 0;
};

}  // namespace Tables
