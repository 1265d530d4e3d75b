// DataFinding: one fault the data validator found in a data folder, and the list it gathers them in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tables::Check {

struct DataFinding {
    std::string table;   // table kind, or the asset's resource path ("Skeletons/trap_thorn")
    std::string row;     // row key; empty for the whole table or file
    std::string column;  // column or member; empty for the whole row
    std::string message;

    // "<table> <row> <column>: <message>", with "-" for an empty row or column.
    std::string Text() const;
    friend bool operator==(const DataFinding&, const DataFinding&) = default;
};

class DataFindings {
public:
    void Add(std::string_view table, std::string_view row, std::string_view column, std::string message);
    const std::vector<DataFinding>& All() const { return findings_; }
    bool Empty() const { return findings_.empty(); }

private:
    std::vector<DataFinding> findings_;
};

}  // namespace Tables::Check
