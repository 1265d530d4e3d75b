// Making and filling one registered table.
#include "data/tables/TableInfo.h"

#include <exception>

#include "data/sheet/CsvTableFactory.h"
#include "data/tables/TableErrors.h"
#include "data/tables/TableFactory.h"
#include "data/tables/TableMan.h"
#include "foundation/LogEx.h"

namespace Tables {

// Derives a table's class name and resource path from its kind, and makes and fills the table
// object. Load puts an empty object in place, reads the text and passes it to the object's Init; a
// failure on the way becomes a TableLoadError that names the kind and the file.
std::string TableInfo::GetInstanceType() const {
    return "Tables::" + GetAssetName();
}

std::string TableInfo::GetAssetName() const {
    return engine::ToString(tableKind);
}

std::string TableInfo::GetResourcePath() const {
    return "Tables/" + GetAssetName();
}

std::unique_ptr<ITable> TableInfo::CreateInstance() const {
    return CreateTable(tableKind);
}

std::unique_ptr<ICSVTable> TableInfo::CreateCsvInstance() const {
    std::unique_ptr<ICSVTable> reader = CsvTableFactory::Create(tableKind);
    if (!reader)
        LogEx::E(Log::Table, "no sheet reader {0} for this kind", CsvTableFactory::ClassName(tableKind));
    return reader;
}

engine::ResourceResult<std::string> TableInfo::LoadRes() const {
    if (resKind != ResKind::Resources)
        return engine::ResourceResult<std::string>::Failure(GetResourcePath() +
                                                            ": not a built-in table, no text to read");
    return TableMan::ReadText(GetResourcePath());
}

std::string TableInfo::DescribeFile() const {
    if (std::optional<std::filesystem::path> file = engine::Resources::FileOf(GetResourcePath()))
        return file->string();
    return GetResourcePath();
}

void TableInfo::Load(bool forceReload) {
    // Only the object's presence counts here, not its readiness: after a failed load, another try
    // needs forceReload or an emptied instance.
    if (instance && !forceReload) return;
    // The old object goes first, so its class stops handing it out.
    instance.reset();
    instance = CreateInstance();
    // A class that reports another kind is refused before any text is read.
    if (!instance || instance->GetKind() != tableKind)
        throw TableLoadError(tableKind, DescribeFile(),
                             "no table class " + GetInstanceType() + " for this kind");
    engine::ResourceResult<std::string> text = LoadRes();
    if (!text) throw TableLoadError(tableKind, DescribeFile(), text.Error());
    try {
        // The table keeps the address of this entry, so the entry must not move while the table
        // lives.
        instance->Init(*this, *text);
    } catch (const std::exception& error) {
        // Parse errors are wrapped because TableMan::Load catches and logs only TableLoadError.
        throw TableLoadError(tableKind, DescribeFile(), error.what());
    }
}

}  // namespace Tables
