// The sheet text reader: mask line, comment rows, dropped columns, cell escapes per format, line
// endings, rows of the wrong length, missing cells and the file and asset entry points.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/sheet/CSVReader.h"
#include "engine/testing/Harness.h"

namespace {

using Tables::CSVReader;
using Format = Tables::CSVReader::Format;

// Feeds short sheet texts to CSVReader and checks the title, the rows and cells it keeps, and how
// it reports trouble. Most texts go straight to the constructor; Write puts others into the
// harness's data folder for CreateFromFile. Trouble shows in three ways: a malformed sheet throws
// SheetFormatError, a missing file or asset gives a null pointer, and a missing cell reads as
// empty text. The harness also collects the log lines that Logged searches.
class CSVReaderTest : public ::testing::Test {
protected:
    bool Logged(const std::string& text) { return harness.LogLines().Contains(text); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // Binary mode keeps the line endings exactly as given, also on platforms that would
        // otherwise translate them.
        const std::filesystem::path file = harness.DataDir() / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    engine::testing::Harness harness;
};

// Collects one row over the kept columns; column 0 is the first one that was not dropped, not the
// first in the text.
std::vector<std::string> Row(const CSVReader& csv, int row) {
    std::vector<std::string> cells;
    for (int col = 0; col < csv.colCount(); ++col)
        cells.push_back(csv.Get(row, col));
    return cells;
}

TEST_F(CSVReaderTest, MaskLineDropsColumnsAndCommentRowsAreSkipped) {
    // The bare "//" in the mask's first cell drops the id column, while the empty second cell
    // keeps its column. The title still lists all three names, so title positions and cell columns
    // differ by one here.
    const CSVReader csv("mask", "//\t\tname\nid\tkind\tname\na1\tk1\tn1\n//note\tx\ty\na2\tk2\tn2\n",
                        Format::TSV);
    EXPECT_EQ(csv.GetTitle(), (std::vector<std::string>{"id", "kind", "name"}));
    EXPECT_EQ(csv.rowCount(), 2);
    EXPECT_EQ(csv.colCount(), 2);
    EXPECT_EQ(csv.skippedRowCount(), 2);  // the mask and the comment
    EXPECT_EQ(Row(csv, 0), (std::vector<std::string>{"k1", "n1"}));
    EXPECT_EQ(Row(csv, 1), (std::vector<std::string>{"k2", "n2"}));
}

TEST_F(CSVReaderTest, ACommentAsFirstLineIsTheTitleAndDropsItsColumn) {
    // "//note" has text after the slashes, and the line serves as the title instead of a mask.
    // Only "//x" is then skipped, and the last row counts although no line break ends it.
    const CSVReader csv("title", "//note,a,b\n1,2,3\n//x,4,5\n6,7,8", Format::CSV);
    EXPECT_EQ(csv.GetTitle(), (std::vector<std::string>{"//note", "a", "b"}));
    EXPECT_EQ(csv.skippedRowCount(), 1);
    EXPECT_EQ(csv.rowCount(), 2);
    EXPECT_EQ(Row(csv, 0), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(Row(csv, 1), (std::vector<std::string>{"7", "8"}));
}

TEST_F(CSVReaderTest, CellEscapesDependOnTheFormat) {
    struct Case {
        Format format;
        std::string cell;
        std::string read;
    };
    // A comma inside a CSV cell has to be written as \c because a bare one would split the cell;
    // in TSV the same two characters are ordinary text. \n becomes a line break in both formats,
    // and a raw tab vanishes from a CSV cell.
    const std::vector<Case> cases = {
        {Format::CSV, "a\\cb", "a,b"},  {Format::TSV, "a\\cb", "a\\cb"}, {Format::CSV, "a\\nb", "a\nb"},
        {Format::TSV, "a\\nb", "a\nb"}, {Format::CSV, "a\tb", "ab"},     {Format::TSV, "a b", "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell + (c.format == Format::CSV ? " (CSV)" : " (TSV)"));
        const char split = c.format == Format::CSV ? ',' : '\t';
        // The cell under test is in the second column, behind the format's own separator, so the
        // split is exercised along with the escape.
        const CSVReader csv("esc", std::string("id") + split + "v\nr" + split + c.cell + "\n", c.format);
        EXPECT_EQ(csv.Get(0, 1), c.read);
    }
}

TEST_F(CSVReaderTest, LineEndingsAndBlankLines) {
    // The texts end their lines with \r\n, a lone \r and \n, and blank lines before the title,
    // between rows or at the end must not count as rows.
    for (const std::string text :
         {"id,v\r\n\r\n1,a\r\n2,b\r\n", "id,v\r1,a\r\r2,b", "\nid,v\n1,a\n\n2,b\n\n"}) {
        SCOPED_TRACE(text);
        const CSVReader csv("ends", text, Format::CSV);
        EXPECT_EQ(csv.rowCount(), 2);
        EXPECT_EQ(csv.Get(1, 1), "b");
    }
}

TEST_F(CSVReaderTest, RowsOfTheWrongLength) {
    // A longer row is logged and read over the title's columns.
    const CSVReader csv("long", "id,v\n1,a,extra\n", Format::CSV);
    // The message counts the title as row 0, so the first data row is Row[1] here but row 0 for
    // Get.
    EXPECT_TRUE(
        Logged("[Table] Table[long] Error! Row[1] has 3 columns but title has 2.\nRow[1] info:\n1,a,extra"));
    EXPECT_EQ(Row(csv, 0), (std::vector<std::string>{"1", "a"}));

    // A shorter one fails the whole sheet, after the same line.
    EXPECT_THROW(CSVReader("short", "id,v,w\n1,a,b\n2,c\n", Format::CSV), Tables::SheetFormatError);
    EXPECT_TRUE(Logged("Table[short] Error! Row[2] has 2 columns but title has 3."));

    // None of these has a title: the first is empty, the second holds only blank lines, and the
    // third is a mask with nothing after it.
    for (const char* text : {"", "\n\r\n", "//,a\n"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(CSVReader("bad", text, Format::CSV), Tables::SheetFormatError);
    }
}

TEST_F(CSVReaderTest, AMissingCellLogsAndReadsEmpty) {
    const CSVReader csv("sheet", "id\n1\n", Format::CSV);
    EXPECT_EQ(csv.Get(3, 0), "");
    EXPECT_TRUE(Logged("[Table] Cannot found data: sheet[row:3, col:0]"));
    EXPECT_EQ((CSVReader::Key{3, 4}.ToString()), "Key{row=3, col=4}");
    // Row and column are not interchangeable: the same two numbers in the other order make a
    // different key.
    EXPECT_NE((CSVReader::Key{3, 4}), (CSVReader::Key{4, 3}));
}

TEST_F(CSVReaderTest, CreateFromFileTakesTheFormatFromTheExtension) {
    struct Case {
        std::string name;
        Format format;
    };
    for (const Case& c : std::vector<Case>{
             {"Sheet.TSV", Format::TSV}, {"sheet.tsv", Format::TSV}, {"sheet.csv", Format::CSV}}) {
        SCOPED_TRACE(c.name);
        // The text splits into two columns either way. By tabs the second cell is "2,3", by commas
        // it is "3", so that cell reveals which format was used.
        auto csv = CSVReader::CreateFromFile(Write(c.name, "id\tv,w\n1\t2,3\n"));
        ASSERT_NE(csv, nullptr);
        EXPECT_EQ(csv->format(), c.format);
        EXPECT_EQ(csv->colCount(), 2);
        EXPECT_EQ(csv->Get(0, 1), c.format == Format::TSV ? "2,3" : "3");
    }
    // A format passed in wins over the extension: read as TSV, this text would have a single
    // column and no cell at column 1.
    auto forced = CSVReader::CreateFromFile(Write("forced.tsv", "id,v\n1,2\n"), Format::CSV);
    ASSERT_NE(forced, nullptr);
    EXPECT_EQ(forced->Get(0, 1), "2");

    const std::filesystem::path missing = harness.DataDir() / "none.tsv";
    EXPECT_EQ(CSVReader::CreateFromFile(missing), nullptr);
    EXPECT_TRUE(Logged("[Table] File not found! - " + missing.string()));
    EXPECT_EQ(CSVReader::CreateFromAsset("Sheets/None", Format::TSV), nullptr);
    EXPECT_TRUE(Logged("[Table] Resource Loading failed! - Sheets/None"));
}

}  // namespace
