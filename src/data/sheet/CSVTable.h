// Tables::CSVTable<T, U>: the base of a table's sheet reader. It walks the rows of a sheet (row 0
// holds "ver" and the version), hands each further row to ParsingRow with typed cell getters, and
// writes the data set as the JSON text the game loads.
#pragma once

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "data/sheet/CSVReader.h"
#include "data/sheet/ICSVTable.h"
#include "data/sheet/SheetCells.h"
#include "data/tables/DataBase.h"
#include "engine/io/Json.h"
#include "engine/io/JsonWriter.h"
#include "engine/text/EnumNames.h"
#include "foundation/LogEx.h"

namespace Tables {

// T: the table's own sheet reader (derived from this); U: its data set, a DataBase.
template <class T, class U>
class CSVTable : public ICSVTable {
public:
    bool isLoaded = false;
    std::unique_ptr<U> db;  // the data set being built; null until a sheet with its version is read
    std::string version;
    int32_t totalRowCount = 0;
    int32_t currentCol = 0;
    int32_t currentRow = 0;

    // Reads csvPath/tblName.tsv as TSV; false when the file is missing (logged by the reader).
    bool Load(const std::filesystem::path& csvPath, std::string_view tblName) override {
        std::unique_ptr<CSVReader> reader =
            CSVReader::CreateFromFile(csvPath / (std::string(tblName) + ".tsv"));
        return reader != nullptr && Load(*reader);
    }
    // Builds the data set from the reader (kept only while it runs); false when the sheet has no
    // version row, so no data set was made.
    bool Load(const CSVReader& reader) {
        csv = &reader;
        Parsing();
        isLoaded = true;
        csv = nullptr;
        return db != nullptr;
    }
    virtual void Clear() {
        isLoaded = false;
        csv = nullptr;
        db.reset();
        version.clear();
    }

    std::string GetVersion() const override { return db ? db->version : std::string(); }
    std::string ExportJsonForClient() override { return Export(-1); }
    std::string ExportJsonForServer() override { return Export(2); }
    // {"version": the data set's version}, with "data" when jdata is given.
    engine::Json MakeMetaJObject(const engine::Json* jdata = nullptr) const {
        engine::Json meta = engine::Json::object();
        meta["version"] = GetVersion();
        if (jdata != nullptr) meta["data"] = *jdata;
        return meta;
    }

    // --- cursors ---
    void NextCol() { ++currentCol; }
    void NextRow() { ++currentRow; }
    void MoveCol(int32_t count) { currentCol += count; }

    // --- cell getters: (row, col); (row), at currentCol and moving on; (), at both cursors ---
    // Numbers and truth values read an empty or unreadable cell as 0 or false.
    std::string GetStr(int32_t row, int32_t col) const { return csv->Get(row, col); }
    std::string GetStr(int32_t row) { return GetStr(row, currentCol++); }
    std::string GetStr() { return GetStr(currentRow); }

    int32_t GetInt(int32_t row, int32_t col) const {
        return Narrow<int32_t>(SheetCells::ParseLong(GetStr(row, col)));
    }
    int32_t GetInt(int32_t row) { return GetInt(row, currentCol++); }
    int32_t GetInt() { return GetInt(currentRow); }

    int64_t GetLong(int32_t row, int32_t col) const {
        return SheetCells::ParseLong(GetStr(row, col)).value_or(0);
    }
    int64_t GetLong(int32_t row) { return GetLong(row, currentCol++); }
    int64_t GetLong() { return GetLong(currentRow); }

    uint64_t GetUlong(int32_t row, int32_t col) const {
        return SheetCells::ParseUlong(GetStr(row, col)).value_or(0);
    }
    uint64_t GetUlong(int32_t row) { return GetUlong(row, currentCol++); }
    uint64_t GetUlong() { return GetUlong(currentRow); }

    float GetFloat(int32_t row, int32_t col) const {
        return static_cast<float>(SheetCells::ParseDouble(GetStr(row, col)).value_or(0.0));
    }
    float GetFloat(int32_t row) { return GetFloat(row, currentCol++); }
    float GetFloat() { return GetFloat(currentRow); }

    double GetDouble(int32_t row, int32_t col) const {
        return SheetCells::ParseDouble(GetStr(row, col)).value_or(0.0);
    }
    double GetDouble(int32_t row) { return GetDouble(row, currentCol++); }
    double GetDouble() { return GetDouble(currentRow); }

    bool GetBool(int32_t row, int32_t col) const {
        return SheetCells::ParseBool(GetStr(row, col)).value_or(false);
    }
    bool GetBool(int32_t row) { return GetBool(row, currentCol++); }
    bool GetBool() { return GetBool(currentRow); }

    // A member name (or number) of E; anything else logs the error with the cell's place, dumps
    // the row, and gives E's default.
    template <class E>
    E GetEnum(int32_t row, int32_t col) const {
        const std::string text = GetStr(row, col);
        if constexpr (engine::NamedEnum<E>) {
            if (std::optional<E> named = engine::TryParseEnum<E>(text)) return *named;
        }
        if (std::optional<int64_t> number = SheetCells::ParseLong(text)) return static_cast<E>(*number);
        // The cell goes in as a value, so braces in it are printed, not read as a format.
        LogEx::E(Log::Table, "{5} Type:'{4}', String:'{0}' {1}[{2}, {3}]", text, csv->resPath(), row, col,
                 TypeName<E>(), "no member of the enum is named '" + text + "'.");
        std::string dump = "DUMP: ";
        for (int32_t c = 0; c < csv->colCount(); ++c)
            dump += csv->Get(row, c) + " ";
        LogEx::L(Log::to, dump);
        return E{};
    }
    template <class E>
    E GetEnum(int32_t row) {
        return GetEnum<E>(row, currentCol++);
    }
    template <class E>
    E GetEnum() {
        return GetEnum<E>(currentRow);
    }

    // --- lists and composites of the next cell (static forms read a given text) ---
    static std::vector<int32_t> GetIntArray(std::string_view text) { return SheetCells::IntArray(text); }
    static std::vector<uint64_t> GetUlongArray(std::string_view text) { return SheetCells::UlongArray(text); }
    static std::vector<float> GetFloatArray(std::string_view text) { return SheetCells::FloatArray(text); }
    static std::vector<double> GetDoubleArray(std::string_view text) { return SheetCells::DoubleArray(text); }
    static std::vector<std::string> GetStrArray(std::string_view text) { return SheetCells::StrArray(text); }
    std::vector<int32_t> GetIntArray() { return GetIntArray(GetStr()); }
    std::vector<uint64_t> GetUlongArray() { return GetUlongArray(GetStr()); }
    std::vector<float> GetFloatArray() { return GetFloatArray(GetStr()); }
    std::vector<double> GetDoubleArray() { return GetDoubleArray(GetStr()); }
    std::vector<std::string> GetStrArray() { return GetStrArray(GetStr()); }
    // The first two or three numbers of the cell; missing ones read 0.
    glm::vec2 GetVector2() {
        const std::vector<float> v = Padded(GetFloatArray(), 2);
        return {v[0], v[1]};
    }
    glm::vec3 GetVector3() {
        const std::vector<float> v = Padded(GetFloatArray(), 3);
        return {v[0], v[1], v[2]};
    }
    // year|month|day|hour|minute in local time as UTC epoch milliseconds; 0 for an empty cell.
    int64_t GetDateTime() { return SheetCells::DateTimeMs(GetStr()); }

protected:
    // Row 0 must begin with "ver"; the next cell is the version, and a new data set is made with
    // room for the other rows.
    virtual void PreProcess() {
        const std::string first = GetStr(0, 0);
        if (first != "ver") {
            LogEx::E(Log::Table, "Not found version in table('{0}')! - code : {1}", csv->resPath(), first);
            return;
        }
        version = GetStr(0, 1);
        db = std::make_unique<U>();
        // Through the base: a data set's own Init(dataCount) hides the two-argument form.
        static_cast<DataBase&>(*db).Init(version, totalRowCount - 1);
    }
    // Fills the data set from one data row (1 and on); the cursors stand at (row, 0).
    virtual void ParsingRow(int32_t /*row*/) {}
    virtual void PostProcess() {}

    const CSVReader* csv = nullptr;  // the reader being read, during Load only

private:
    void Parsing() {
        totalRowCount = csv->rowCount();
        currentRow = 0;
        currentCol = 0;
        PreProcess();
        if (!db) return;  // the rows have nowhere to go
        for (int32_t row = 1; row < totalRowCount; ++row) {
            currentRow = row;
            currentCol = 0;
            ParsingRow(row);
        }
        PostProcess();
    }

    std::string Export(int indent) {
        if (!db) {
            LogEx::E(Log::Table, "no data set to export: the sheet was not read");
            return {};
        }
        return engine::ToJsonText(*db, {.indent = indent});
    }

    template <class N>
    static N Narrow(std::optional<int64_t> value) {
        if (!value || *value < std::numeric_limits<N>::min() || *value > std::numeric_limits<N>::max())
            return 0;
        return static_cast<N>(*value);
    }
    static std::vector<float> Padded(std::vector<float> values, size_t count) {
        if (values.size() < count) values.resize(count, 0.0f);
        return values;
    }
    template <class E>
    static std::string TypeName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(E).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled != nullptr ? demangled : typeid(E).name();
        std::free(demangled);
        return name;
    }
};

}  // namespace Tables
