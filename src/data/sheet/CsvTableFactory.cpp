// The run's sheet readers by table kind.
#include "data/sheet/CsvTableFactory.h"

#include <string>
#include <utility>

#include "engine/base/Dictionary.h"
#include "foundation/RunState.h"

namespace Tables {
namespace {

// Keeps one maker function per table kind in the run's state: Register fills the map, and Create
// calls the maker it finds there.
struct CsvMakers {
    engine::Dictionary<TableKind, CsvTableFactory::Maker> byKind;
};

}  // namespace

void CsvTableFactory::Register(TableKind kind, Maker maker) {
    CsvMakers& makers = RunState<CsvMakers>();
    // The old maker goes first, so Add never meets a key already present and an empty maker leaves
    // the kind unregistered.
    makers.byKind.Remove(kind);
    if (maker) makers.byKind.Add(kind, std::move(maker));
}

std::unique_ptr<ICSVTable> CsvTableFactory::Create(TableKind kind) {
    const Maker* maker = RunState<CsvMakers>().byKind.Find(kind);
    return maker != nullptr ? (*maker)() : nullptr;
}

std::string CsvTableFactory::ClassName(TableKind kind) {
    return "Tables::" + engine::ToString(kind) + "Csv";
}

}  // namespace Tables
