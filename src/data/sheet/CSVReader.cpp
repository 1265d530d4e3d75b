// The sheet text reader: line and cell splitting, comment rows, the mask line, cell escapes.
#include "data/sheet/CSVReader.h"

#include <algorithm>
#include <cctype>

#include "engine/io/Resources.h"
#include "engine/io/TextFile.h"
#include "foundation/LogEx.h"

namespace Tables {

namespace {

// The search resumes after the inserted text, so a replacement is never scanned again. from must
// not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// Keeps empty cells, also at the end: "a,,b," gives four cells. The column count check in Parse
// depends on this.
std::vector<std::string> Split(std::string_view line, char separator) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        const size_t end = line.find(separator, start);
        cells.emplace_back(
            line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return cells;
}

// The token may stand anywhere in the first cell, not just at its start. A line without a
// separator is one cell and is searched whole.
bool FirstCellIsComment(std::string_view line, char separator) {
    return line.substr(0, line.find(separator)).find(CSVReader::SKIP_TOKEN) != std::string_view::npos;
}

}  // namespace

std::string CSVReader::Key::ToString() const {
    return "Key{row=" + std::to_string(_row) + ", col=" + std::to_string(_col) + "}";
}

// Null means only that the text did not load. A text that loads but is malformed throws
// SheetFormatError out of the constructor, so callers of either factory must expect both.
std::unique_ptr<CSVReader> CSVReader::CreateFromAsset(std::string_view assetPath, Format format) {
    engine::ResourceResult<std::string> text = engine::Resources::LoadText(assetPath);
    if (!text) {
        LogEx::E(Log::Table, "Resource Loading failed! - {0}", assetPath);
        return nullptr;
    }
    return std::make_unique<CSVReader>(std::string(assetPath), *text, format);
}

std::unique_ptr<CSVReader> CSVReader::CreateFromFile(const std::filesystem::path& filePath,
                                                     std::optional<Format> format) {
    engine::ResourceResult<std::string> text = engine::TextFile::Read(filePath);
    if (!text) {
        LogEx::E(Log::Table, "File not found! - " + filePath.string());
        return nullptr;
    }
    if (!format) {
        std::string extension = filePath.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        format = extension == ".tsv" ? Format::TSV : Format::CSV;
    }
    return std::make_unique<CSVReader>(filePath.string(), *text, *format);
}

CSVReader::CSVReader(std::string resPath, std::string_view text, Format format)
    : resPath_(std::move(resPath)) {
    // Must come before Parse, which splits and unescapes by the format set here.
    SetFormat(format);
    Parse(text);
}

// Cells already parsed are not read again: after construction this changes only what format() and
// splitChar() report.
void CSVReader::SetFormat(Format format) {
    _format = format;
    splitChar_ = format == Format::TSV ? SPLIT_CHAR_TSV : SPLIT_CHAR_CSV;
}

void CSVReader::Parse(std::string_view source) {
    std::string text(source);
    ReplaceAll(text, "\r\n", "\r");
    // In CSV a tab is no separator, so it is dropped from the cells; in TSV it has to stay for the
    // split.
    if (_format == Format::CSV) std::erase(text, '\t');

    // Kept lines: not empty, and no comment in the first cell unless it is the first line.
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // One past the size ends the loop after the last line, even when no line break closes it.
        start = end == std::string::npos ? text.size() + 1 : end + 1;
        if (line.empty()) continue;
        // The first kept line is exempt because a mask line may itself begin with "//".
        if (!_rows.empty() && FirstCellIsComment(line, splitChar_)) {
            ++_skippedRowCount;
            continue;
        }
        _rows.push_back(std::move(line));
    }
    if (_rows.empty()) throw SheetFormatError(resPath_ + ": the sheet has no line");

    std::vector<std::string> first = Split(_rows[0], splitChar_);
    // Only a cell that is exactly "//" makes the first line a mask. A title such as "//memo" does
    // not; it just drops its own column below.
    const bool hasMask = std::find(first.begin(), first.end(), SKIP_TOKEN) != first.end();
    size_t titleLine = 0;
    if (hasMask) {
        ++_skippedRowCount;
        if (_rows.size() < 2) throw SheetFormatError(resPath_ + ": a mask line without a title line");
        titleLine = 1;
        _titles = Split(_rows[1], splitChar_);
    } else {
        _titles = std::move(first);
        // The titles are copied back because the move emptied first, and the loop below reads the
        // marks from it in both cases.
        first = _titles;
    }
    // first: the mask cells, or the title cells when there is no mask line.
    std::vector<size_t> kept;
    // With the mask ",//," over the titles "id,memo,lv", kept becomes {0, 2}, so callers read lv
    // as column 1. Columns beyond a shorter mask are kept.
    for (size_t col = 0; col < _titles.size(); ++col) {
        if (col < first.size() && first[col].find(SKIP_TOKEN) != std::string::npos) continue;
        kept.push_back(col);
    }

    const size_t titleCount = _titles.size();
    int32_t row = 0;
    for (size_t line = titleLine + 1; line < _rows.size(); ++line, ++row) {
        const std::vector<std::string> cells = Split(_rows[line], splitChar_);
        if (cells.size() != titleCount) {
            const auto position = static_cast<int64_t>(line) + _skippedRowCount;
            LogEx::E(Log::Table,
                     "Table[{4}] Error! Row[{0}] has {1} columns but title has {2}.\nRow[{0}] info:\n{3}",
                     position, static_cast<uint64_t>(cells.size()), static_cast<uint64_t>(titleCount),
                     _rows[line], resPath_);
            // A short row must stop here, since the kept indexes could reach past its end. A
            // longer row is only logged, and its extra cells are ignored.
            if (cells.size() < titleCount)
                throw SheetFormatError(resPath_ + ": row " + std::to_string(position) + " has " +
                                       std::to_string(cells.size()) + " cells, the title " +
                                       std::to_string(titleCount));
        }
        for (size_t col = 0; col < kept.size(); ++col) {
            std::string cell = cells[kept[col]];
            // Escapes are resolved after the split, so a comma written as "\c" cannot break its
            // cell in two.
            ReplaceAll(cell, NEWLINE_STR, "\n");
            if (_format == Format::CSV) ReplaceAll(cell, COMMA_STR, ",");
            _dic[Key{row, static_cast<int32_t>(col)}] = std::move(cell);
        }
    }
    rowCount_ = row;
    colCount_ = static_cast<int32_t>(kept.size());
}

// An empty cell is stored like any other and returns "" without a log; only a place outside the
// parsed rows and kept columns logs the error.
std::string CSVReader::Get(int32_t row, int32_t col) const {
    if (auto found = _dic.find(Key{row, col}); found != _dic.end()) return found->second;
    LogEx::E(Log::Table, "Cannot found data: {0}[row:{1}, col:{2}]", resPath_, row, col);
    return {};
}

}  // namespace Tables
