// TableMan: the registry of the 55 design tables and their loading, once at start-up. Every table is
// registered as read from the built-in resources by the client.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/tables/ITable.h"
#include "data/tables/TableInfo.h"
#include "data/tables/TableKind.h"
#include "engine/base/Dictionary.h"
#include "engine/io/Resources.h"
#include "foundation/Singleton.h"

namespace Tables {

class TableMan : public Singleton<TableMan> {
    friend class Singleton<TableMan>;

public:
    static constexpr int32_t kTableCount = 55;
    using TextSource = std::function<engine::ResourceResult<std::string>(std::string_view resourcePath)>;

    // Loads, in registration order, every table whose RefKind shares a bit with refKind; a table
    // already made is skipped unless forceReload. The first table that fails stops the walk: the
    // failure is logged with the [Table] tag and thrown as TableLoadError naming the table and its
    // file, and the tables after it stay unloaded. The start-up must not go on after it.
    // StringEx's text look-ups read the text tables from the first call on.
    static void Load(RefKind refKind, bool forceReload);

    // The table object registered under the kind's name; null while it is not made. A name that is
    // no registered kind throws std::out_of_range.
    static ITable* Get(std::string_view tableKind);
    static ITable* Get(TableKind tableKind);
    static TableInfo& GetInfo(std::string_view tableKind);
    static TableInfo& GetInfo(TableKind tableKind);
    // The entries in registration order.
    static const engine::Dictionary<std::string, TableInfo>& Entries() { return In().tables; }

    // Drops every table object, so the next Load makes them afresh (tests and content tools).
    static void UnloadAll();
    // Where table texts are read from; an empty source goes back to the built-in resources.
    static void SetTextSource(TextSource source);
    static engine::ResourceResult<std::string> ReadText(std::string_view resourcePath);

private:
    TableMan();

    engine::Dictionary<std::string, TableInfo> tables;
    TextSource textSource;
};

}  // namespace Tables
