// The sheet-table base (version row, typed getters, JSON export) over a small probe table, the
// sheet readers made by table kind, and the file housekeeping of exported sheets.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/sheet/CSVTable.h"
#include "data/sheet/CsvTableFactory.h"
#include "data/sheet/TSVImporter.h"
#include "data/tables/DataBase.h"
#include "data/tables/PvpLeague.h"
#include "data/tables/TableInfo.h"
#include "engine/io/JsonFields.h"
#include "engine/testing/Harness.h"

namespace {

// Runs a small made-up table through the whole sheet path: CSVReader splits the text, Load takes
// the version from the "ver" row, and ProbeCsv turns each later row into a ProbeRow inside
// ProbeDataSet, which the export functions write as JSON. Without a version row no data set is
// made and the exports are empty. The last two tests cover the factory that makes a reader for a
// table kind and the importer that renames, copies and moves sheet files.
struct ProbeRow {
    std::string id;
    int32_t count = 0;
    bool on = false;
    PvpLeagueKind kind = PvpLeagueKind::bronze;
    std::vector<int32_t> levels;
    std::vector<std::string> tags;
    int64_t openTs = 0;
    // The exported JSON uses these names in this order, so a change here also changes the text
    // expected in the export test.
    DEEPVAULT_JSON_FIELDS(id, count, on, kind, levels, tags, openTs)
};

struct ProbeDataSet : Tables::DataBase {
    std::vector<ProbeRow> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

// A table's sheet reader as a content tool would write one.
class ProbeCsv : public Tables::CSVTable<ProbeCsv, ProbeDataSet> {
protected:
    // Each getter without an argument takes the next cell of the row, so the calls must stay in
    // the order of the sheet's columns; leaving one out would shift all the later fields.
    void ParsingRow(int32_t /*row*/) override {
        ProbeRow row;
        row.id = GetStr();
        row.count = GetInt();
        row.on = GetBool();
        row.kind = GetEnum<PvpLeagueKind>();
        row.levels = GetIntArray();
        row.tags = GetStrArray();
        row.openTs = GetDateTime();
        // Load has to make db before it parses rows, since it is used here without a check and
        // stays null for a sheet that has no version row.
        db->data.push_back(row);
    }
};

// The first line is the title and the "ver" row holds version 7. Of the data rows, p1 is well
// formed, p2 mixes unreadable and empty cells, and p3 has an unknown league name.
constexpr const char* kSheet =
    "id\tcount\ton\tkind\tlevels\ttags\topen\n"
    "ver\t7\t\t\t\t\t\n"
    "p1\t42\tTrue\tgold\t1||3\ta b|c\t2021|3|12|0|0\n"
    "p2\t abc\tyes\t3\t\t\t\n"
    "p3\t\tfalse\twood\t5\tx\t\n";

class CSVTableTest : public ::testing::Test {
protected:
    // A fixed offset of 9 * 3600 = 32400 seconds makes the expected timestamp independent of the
    // time zone of the machine running the tests.
    static engine::testing::HarnessOptions Korea() {
        engine::testing::HarnessOptions options;
        options.utcOffsetSeconds = 9 * 3600;
        return options;
    }
    bool Logged(const std::string& text) { return harness.LogLines().Contains(text); }

    engine::testing::Harness harness{Korea()};
};

TEST_F(CSVTableTest, RowsReadThroughTheTypedGetters) {
    ProbeCsv table;
    ASSERT_TRUE(table.Load(Tables::CSVReader("probe", kSheet, Tables::CSVReader::Format::TSV)));
    EXPECT_TRUE(table.isLoaded);
    EXPECT_EQ(table.GetVersion(), "7");
    ASSERT_EQ(table.db->data.size(), 3u);

    const ProbeRow& p1 = table.db->data[0];
    EXPECT_EQ(p1.count, 42);
    EXPECT_TRUE(p1.on);
    EXPECT_EQ(p1.kind, PvpLeagueKind::gold);
    EXPECT_EQ(p1.levels, (std::vector<int32_t>{1, 0, 3}));
    EXPECT_EQ(p1.tags, (std::vector<std::string>{"a", "b", "c"}));
    // 12 March 2021 00:00 at UTC+9 is 11 March 15:00 UTC.
    EXPECT_EQ(p1.openTs, 1615474800000);

    // The kind cell holds the number 3 instead of a name and is read as that enum value. Empty
    // list cells differ by type: numbers give a single 0, strings give no element.
    const ProbeRow& p2 = table.db->data[1];
    EXPECT_EQ(p2.count, 0);  // unreadable number
    EXPECT_FALSE(p2.on);     // unreadable truth value
    EXPECT_EQ(p2.kind, PvpLeagueKind::platinum);
    EXPECT_EQ(p2.levels, (std::vector<int32_t>{0}));
    EXPECT_TRUE(p2.tags.empty());
    EXPECT_EQ(p2.openTs, 0);

    const ProbeRow& p3 = table.db->data[2];
    // An unknown name falls back to bronze, the enum's zero value. The log gives its place as [3,
    // 3]: the "ver" row counts as row 0, so p3 is row 3.
    EXPECT_EQ(p3.kind, PvpLeagueKind::bronze);
    EXPECT_TRUE(Logged("Type:'PvpLeagueKind', String:'wood' probe[3, 3]"));
    EXPECT_TRUE(Logged("DUMP: p3  false wood 5 x  "));
}

TEST_F(CSVTableTest, ArrayTextsParseStrictly) {
    using Probe = Tables::CSVTable<ProbeCsv, ProbeDataSet>;
    EXPECT_EQ(Probe::GetIntArray("1||3"), (std::vector<int32_t>{1, 0, 3}));
    // The first element is the largest 64-bit unsigned value, which must survive exactly; the
    // trailing separator adds an empty piece that reads as 0.
    EXPECT_EQ(Probe::GetUlongArray("18446744073709551615|"),
              (std::vector<uint64_t>{18446744073709551615ull, 0}));
    EXPECT_EQ(Probe::GetFloatArray("0.5|-2"), (std::vector<float>{0.5f, -2.0f}));
    EXPECT_EQ(Probe::GetStrArray("a b|c"), (std::vector<std::string>{"a", "b", "c"}));
    // Blank pieces are dropped from string lists, whereas number lists keep them as 0.
    EXPECT_EQ(Probe::GetStrArray("  |a||  b "), (std::vector<std::string>{"a", "b"}));
    // A non-number, a fraction and a value beyond the 32-bit range (99999999999 > 2147483647) each
    // make the whole list throw. That is stricter than GetInt, which read " abc" as 0 above.
    for (const char* text : {"1|x", "2.5", "99999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Probe::GetIntArray(text), std::invalid_argument);
    }
}

TEST_F(CSVTableTest, ExportWritesTheDataSetAsTheGamesJson) {
    ProbeCsv table;
    ASSERT_TRUE(
        table.Load(Tables::CSVReader("probe", "id\tcount\nver\t2\nq\t5\n", Tables::CSVReader::Format::TSV)));
    // The probe reads more cells than the sheet has: those read empty after a log line each.
    EXPECT_TRUE(Logged("Cannot found data: probe[row:1, col:2]"));
    // The missing cells take the same path as empty ones, hence [0] for levels but [] for tags.
    // The client text is compact; the server text below is indented by two spaces.
    EXPECT_EQ(
        table.ExportJsonForClient(),
        R"({"version":"2","data":[{"id":"q","count":5,"on":false,"kind":0,"levels":[0],"tags":[],"openTs":0}]})");
    const std::string indented = table.ExportJsonForServer();
    EXPECT_NE(indented.find("\n  \"data\": ["), std::string::npos) << indented;
    const engine::Json data = engine::Json::array({1});
    EXPECT_EQ(table.MakeMetaJObject(&data).dump(), R"({"version":"2","data":[1]})");
    // Without an argument the result has no data member at all, rather than an empty or null one.
    EXPECT_EQ(table.MakeMetaJObject().dump(), R"({"version":"2"})");
}

TEST_F(CSVTableTest, ASheetWithoutVersionRowMakesNoDataSet) {
    ProbeCsv table;
    EXPECT_FALSE(table.Load(Tables::CSVReader("nover", "id\tcount\nq\t5\n", Tables::CSVReader::Format::TSV)));
    EXPECT_TRUE(Logged("[Table] Not found version in table('nover')! - code : q"));
    EXPECT_EQ(table.db, nullptr);
    EXPECT_EQ(table.ExportJsonForClient(), "");

    const std::filesystem::path folder = harness.DataDir();
    // This form of Load adds ".tsv" to the name and reports a missing file by returning false. The
    // same table object can be loaded again after failures.
    EXPECT_FALSE(table.Load(folder, "Missing"));
    EXPECT_TRUE(Logged("File not found! - " + (folder / "Missing.tsv").string()));
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load opens it.
    std::ofstream(folder / "Probe.tsv") << "id\tcount\nver\t9\nq\t5\n";
    EXPECT_TRUE(table.Load(folder, "Probe"));
    EXPECT_EQ(table.GetVersion(), "9");
    table.Clear();
    EXPECT_FALSE(table.isLoaded);
    EXPECT_EQ(table.GetVersion(), "");
}

TEST_F(CSVTableTest, ATableEntryMakesTheSheetReaderRegisteredForItsKind) {
    using Tables::TableKind;
    // Registration goes through the factory's static function and is not tied to this fixture, so
    // the null maker at the end of the test also removes the probe for whatever runs later.
    Tables::CsvTableFactory::Register(TableKind::Stat, [] { return std::make_unique<ProbeCsv>(); });
    const Tables::TableInfo stat(TableKind::Stat, Tables::ResKind::Resources, Tables::RefKind::Client);
    const std::filesystem::path folder = harness.DataDir();
    std::ofstream(folder / "Stat.tsv") << "id\tcount\nver\t4\nq\t5\n";
    std::ofstream(folder / "Bad.tsv") << "id\tcount\nq\t5\n";

    std::unique_ptr<Tables::ICSVTable> good = stat.CreateCsvInstance();
    ASSERT_NE(good, nullptr);
    EXPECT_NE(dynamic_cast<ProbeCsv*>(good.get()), nullptr);
    ASSERT_TRUE(good->Load(folder, "Stat"));
    EXPECT_EQ(good->GetVersion(), "4");
    EXPECT_NE(good->ExportJsonForClient().find(R"("id":"q","count":5)"), std::string::npos);

    std::unique_ptr<Tables::ICSVTable> bad = stat.CreateCsvInstance();
    ASSERT_NE(bad, nullptr);
    EXPECT_NE(bad.get(), good.get()) << "a new reader each time";
    EXPECT_FALSE(bad->Load(folder, "Bad")) << "no version row";
    EXPECT_EQ(bad->ExportJsonForClient(), "");

    const Tables::TableInfo card(TableKind::Card, Tables::ResKind::Resources, Tables::RefKind::Client);
    // No maker is registered for Card, so the result is null and the log names the reader class
    // that was looked for.
    EXPECT_EQ(card.CreateCsvInstance(), nullptr);
    EXPECT_TRUE(Logged("[Table] no sheet reader Tables::CardCsv for this kind"));
    Tables::CsvTableFactory::Register(TableKind::Stat, nullptr);
    EXPECT_EQ(stat.CreateCsvInstance(), nullptr) << "an empty maker takes the reader away";
}

TEST_F(CSVTableTest, ImporterRenamesCopiesAndMovesOnlySheets) {
    namespace fs = std::filesystem;
    const fs::path in = harness.DataDir() / "export";
    const fs::path out = harness.DataDir() / "sheets";
    fs::create_directories(in);
    std::ofstream(in / "Tables - Card.tsv") << "new card";
    // The upper-case extension checks that sheets are recognised whatever the case of their
    // ending; this file must be moved along with Card.tsv.
    std::ofstream(in / "Stage.TSV") << "stage";
    std::ofstream(in / "notes.txt") << "keep";
    fs::create_directories(out);
    // An older file of the same name waits in the target folder, so the copy must overwrite it
    // instead of failing or skipping.
    std::ofstream(out / "Card.tsv") << "old card";

    // Renaming cuts the name down to the part after "Tables - ", which leaves Card.tsv for the
    // steps below.
    TSVImporter::RenameFiles(in);
    EXPECT_TRUE(fs::exists(in / "Card.tsv"));
    EXPECT_FALSE(fs::exists(in / "Tables - Card.tsv"));

    TSVImporter::CopyFiles(in, out);
    EXPECT_TRUE(fs::exists(in / "Card.tsv"));
    std::ifstream copied(out / "Card.tsv");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "new card");
    EXPECT_FALSE(fs::exists(out / "notes.txt"));

    // The "moved" folder does not exist yet, so MoveFiles has to create it. Unlike the copy, it
    // leaves no sheet behind, and notes.txt stays because it is not a sheet.
    TSVImporter::MoveFiles(in, out / "moved");
    EXPECT_TRUE(fs::exists(out / "moved" / "Card.tsv") && fs::exists(out / "moved" / "Stage.TSV"));
    EXPECT_FALSE(fs::exists(in / "Card.tsv") || fs::exists(in / "Stage.TSV"));
    EXPECT_TRUE(fs::exists(in / "notes.txt"));

    // A folder that does not exist is left alone.
    EXPECT_NO_THROW(TSVImporter::MoveFiles(harness.DataDir() / "none", out));
    EXPECT_NO_THROW(TSVImporter::RenameFiles(harness.DataDir() / "none"));
}

}  // namespace
