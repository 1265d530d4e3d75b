// The table registry: the registration order, the loading walk and the text source.
#include "data/tables/TableMan.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>

#include "data/tables/TableErrors.h"
#include "data/tables/TableTextLookup.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"

namespace Tables {

namespace {

// The order tables are registered, and so loaded, in.
constexpr std::array<int32_t, TableMan::kTableCount> kRegistrationOrder = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  16, 17, 18, 19, 20, 10, 11, 12, 13,
    14, 15, 21, 22, 23, 24, 25, 26, 28, 27, 29, 30, 31, 32, 33, 35, 36, 34, 37,
    38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54};

}  // namespace

// Registers one entry per table kind in a fixed order, finds entries by the kind's name and walks
// them to load their tables. The constructor makes entries only; the table objects come with Load
// and go with UnloadAll. While loading, TableInfo::Load comes back to ReadText for the table's
// text, so a custom text source must be set before Load.
TableMan::TableMan() : tables(kTableCount) {
    for (int32_t value : kRegistrationOrder) {
        const auto kind = static_cast<TableKind>(value);
        tables.Add(engine::ToString(kind), TableInfo(kind, ResKind::Resources, RefKind::Client));
    }
}

void TableMan::Load(RefKind refKind, bool forceReload) {
    // From now on the game's texts come from the text tables.
    Port<TextLookup>::Install(std::make_shared<TableTextLookup>());
    for (auto& [name, info] : In().tables) {
        // Client (1) entries are loaded for Client or Both (3) and skipped for Server (2), as 1 &
        // 2 is 0.
        if (!SharesBit(info.refKind, refKind)) continue;
        try {
            info.Load(forceReload);
        } catch (const TableLoadError& error) {
            // Tables filled before the failing one stay loaded.
            LogEx::E(Log::Table, error.what());
            throw;
        }
    }
}

ITable* TableMan::Get(std::string_view tableKind) {
    return GetInfo(tableKind).instance.get();
}

ITable* TableMan::Get(TableKind tableKind) {
    // After a failed load this gives an object that is not ready, so a caller must check
    // IsReadyToUse as well as null.
    return GetInfo(tableKind).instance.get();
}

TableInfo& TableMan::GetInfo(std::string_view tableKind) {
    if (TableInfo* info = In().tables.Find(tableKind)) return *info;
    throw std::out_of_range("no design table is registered as \"" + std::string(tableKind) + "\"");
}

TableInfo& TableMan::GetInfo(TableKind tableKind) {
    // Max has a name but no entry, so it ends in the out_of_range throw.
    return GetInfo(engine::EnumName(tableKind));
}

void TableMan::UnloadAll() {
    // The entries stay registered; each destroyed table clears its class's cached pointer, and
    // data obtained from Db() earlier is gone.
    for (auto& [name, info] : In().tables)
        info.instance.reset();
}

void TableMan::SetTextSource(TextSource source) {
    In().textSource = std::move(source);
}

engine::ResourceResult<std::string> TableMan::ReadText(std::string_view resourcePath) {
    const TextSource& source = In().textSource;
    if (source) return source(resourcePath);
    return engine::Resources::LoadText(resourcePath);
}

}  // namespace Tables
