// TableInfo: one entry of the table registry: a kind, where its text comes from, who reads it, and
// the table object once it is made.
#pragma once

#include <memory>
#include <string>

#include "data/sheet/ICSVTable.h"
#include "data/tables/ITable.h"
#include "data/tables/TableKind.h"
#include "engine/io/Resources.h"

namespace Tables {

class TableInfo {
public:
    TableInfo(TableKind kind, ResKind res, RefKind ref) : tableKind(kind), resKind(res), refKind(ref) {}
    TableInfo(const TableInfo&) = delete;
    TableInfo& operator=(const TableInfo&) = delete;
    TableInfo(TableInfo&&) noexcept = default;
    TableInfo& operator=(TableInfo&&) noexcept = default;

    TableKind tableKind;
    ResKind resKind;
    RefKind refKind;
    // The table object once made; owned here for the rest of the run. A load that failed leaves
    // an object here that is not ready to use.
    std::unique_ptr<ITable> instance;

    // "Tables::" and the kind's member name.
    std::string GetInstanceType() const;
    // The kind's member name.
    std::string GetAssetName() const;
    // "Tables/" and the kind's member name.
    std::string GetResourcePath() const;
    // A new, empty object of the kind's table class.
    std::unique_ptr<ITable> CreateInstance() const;
    // A new sheet reader of the kind (the class "Tables::" + member name + "Csv", as a content
    // tool registered it); null, with an error line naming the class, when there is none.
    std::unique_ptr<ICSVTable> CreateCsvInstance() const;
    // The table's text; a failure naming the resource for a missing asset, and for a table that is
    // not in the built-in resources.
    engine::ResourceResult<std::string> LoadRes() const;
    // Makes and fills the table unless it exists and no reload is forced. Throws TableLoadError,
    // with the new, unready object kept in `instance`.
    void Load(bool forceReload);
    // The file the text is read from, for messages; the resource path when none can be named.
    std::string DescribeFile() const;
};

}  // namespace Tables
