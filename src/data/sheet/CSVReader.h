// Tables::CSVReader: reads a design sheet exported as CSV or TSV text into cells by data row and
// kept column, dropping comment rows and the columns a mask line or title marks with "//".
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tables {

// A sheet text that cannot be read as a table: no line at all, a mask line without a title line,
// or a data line with fewer cells than the title.
class SheetFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CSVReader {
public:
    enum class Format : int32_t { CSV = 0, TSV = 1 };

    static constexpr char SPLIT_CHAR_CSV = ',';
    static constexpr char SPLIT_CHAR_TSV = '\t';
    static constexpr std::string_view SKIP_TOKEN = "//";
    static constexpr std::string_view NEWLINE_STR = "\\n";  // written in a cell for a line break
    static constexpr std::string_view COMMA_STR = "\\c";    // written in a CSV cell for a comma

    // A cell's place: data row and kept column, both from 0.
    struct Key {
        int32_t _row = 0;
        int32_t _col = 0;

        friend bool operator==(const Key&, const Key&) = default;
        std::string ToString() const;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return static_cast<size_t>(key._row) ^ std::hash<int32_t>()(key._col);
        }
    };

    // The text asset at that resource path; null after "[Table] Resource Loading failed! - <path>".
    static std::unique_ptr<CSVReader> CreateFromAsset(std::string_view assetPath, Format format);
    // The whole file; without a format it is TSV when its extension, in any case, is ".tsv", else
    // CSV. Null after "[Table] File not found! - <path>".
    static std::unique_ptr<CSVReader> CreateFromFile(const std::filesystem::path& filePath,
                                                     std::optional<Format> format = std::nullopt);

    // Parses the text; throws SheetFormatError (after its error line, for a short row).
    CSVReader(std::string resPath, std::string_view text, Format format);

    // The cell; a missing one gives "" after "[Table] Cannot found data: <path>[row:r, col:c]".
    std::string Get(int32_t row, int32_t col) const;
    // The title line's cells, dropped columns included.
    const std::vector<std::string>& GetTitle() const { return _titles; }

    const std::string& resPath() const { return resPath_; }
    int32_t rowCount() const { return rowCount_; }
    int32_t colCount() const { return colCount_; }
    // Comment lines plus the mask line.
    int32_t skippedRowCount() const { return _skippedRowCount; }
    Format format() const { return _format; }
    char splitChar() const { return splitChar_; }
    void SetFormat(Format format);

private:
    void Parse(std::string_view text);

    std::string resPath_;
    std::unordered_map<Key, std::string, KeyHash> _dic;
    std::vector<std::string> _rows;  // the kept lines
    std::vector<std::string> _titles;
    int32_t _skippedRowCount = 0;
    int32_t rowCount_ = 0;
    int32_t colCount_ = 0;
    char splitChar_ = SPLIT_CHAR_CSV;
    Format _format = Format::CSV;
};

}  // namespace Tables
