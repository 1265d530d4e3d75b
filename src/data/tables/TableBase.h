// TableBase<T, U>: the part every design table class shares: the loaded object of the class found
// through the registry and cached, its data set U read from the table's JSON text, and the ready flag.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/tables/ITable.h"
#include "data/tables/TableErrors.h"
#include "data/tables/TableInfo.h"
#include "data/tables/TableKind.h"
#include "data/tables/TableMan.h"
#include "engine/core/Runtime.h"
#include "engine/io/JsonReader.h"

namespace Tables {

// T is the table class (with `static constexpr TableKind kKind`), U its data set (a DataBase).
template <class T, class U>
class TableBase : public ITable {
public:
    using DataSet = U;

    TableBase() = default;
    TableBase(const TableBase&) = delete;
    TableBase& operator=(const TableBase&) = delete;
    // A table made anew by a forced reload is found by In again.
    ~TableBase() override {
        if (_instance == this) _instance = nullptr;
    }

    // The loaded table object of this class, cached after the first look; null (and nothing cached)
    // while the registry has none.
    static T* In() {
        engine::Runtime* run = engine::Runtime::Instance();
        if (_instance != nullptr && _instanceRun == run) return _instance;
        _instance = dynamic_cast<T*>(TableMan::Get(T::kKind));
        _instanceRun = run;
        return _instance;
    }
    // The table's data. Throws TableNotLoadedError, naming the table, while it is not loaded.
    static const U& Db() {
        if (const U* db = TryDb()) return *db;
        throw TableNotLoadedError(T::kKind);
    }
    // The table's data, or null while it is not loaded; *error (when given) then holds the text
    // Db() throws. Nothing is logged: the reader knows what a missing table costs it.
    static const U* TryDb(std::string* error = nullptr) {
        const T* table = In();
        if (table != nullptr && table->isReadyToUse) return table->_db.get();
        if (error != nullptr) *error = NotLoadedText(T::kKind);
        return nullptr;
    }
    static bool isLoaded() {
        const T* table = In();
        return table != nullptr && table->isReadyToUse;
    }

    std::string GetVersion() const override { return _db ? _db->version : std::string(); }
    TableKind GetKind() const override { return T::kKind; }
    bool IsReadyToUse() const override { return isReadyToUse; }
    TableInfo* tableInfo() const { return tableInfo_; }

    void Init(TableInfo& info, std::string_view json) override {
        Deserialize(json);
        tableInfo_ = &info;
        isReadyToUse = true;
        Init();
    }

protected:
    // Reads the whole text into a new data set; throws TableReadError with the reader's errors.
    virtual void Deserialize(std::string_view json) {
        std::string error;
        std::optional<U> read = engine::ReadJsonText<U>(json, &error);
        if (!read) throw TableReadError(error);
        _db = std::make_unique<U>(std::move(*read));
    }
    // Runs once the table is read; nothing to do for most tables.
    virtual void Init() {}

    std::unique_ptr<U> _db;
    bool isReadyToUse = false;

private:
    TableInfo* tableInfo_ = nullptr;
    // The last look-up and the run it was made in (null: outside any run). Only a cache of the
    // table the run's manager owns: the table clears it when it goes, at the latest with its run.
    static inline T* _instance = nullptr;
    static inline const engine::Runtime* _instanceRun = nullptr;
};

}  // namespace Tables
