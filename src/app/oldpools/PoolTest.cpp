// The pool test scene's start-up.
#include "app/oldpools/PoolTest.h"

#include <exception>

#include "data/save/LocalData.h"
#include "data/tables/TableMan.h"
#include "foundation/LogEx.h"

void PoolTest::OnStart() {
    try {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
    } catch (const std::exception& e) {
        // Logged by the table loader; the save is not opened without its tables.
        LogEx::E(Log::Table, "PoolTest: the tables did not load: {0}", e.what());
        return;
    }
    LocalData::In().Open(kSaveName);
}
