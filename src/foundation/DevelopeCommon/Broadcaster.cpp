// The diagnostic walk of the event bus.
#include "foundation/DevelopeCommon/Broadcaster.h"

#include <string>

#include "foundation/LogEx.h"

namespace DevelopeCommon {

template <>
void Broadcaster<>::PrintAllListen() {
    // A C++ listener has no operation name to show, so the line names the list's type and size.
    for (const auto& [name, list] : BroadcasterInner::tableName()) {
        const std::string listText = list ? list->TypeName() : std::string("null");
        const std::string lastText =
            list ? "listener #" + std::to_string(list->Count()) : std::string("none");
        LogEx::E(Log::to, "구독해제안된곳이 있습니다.! {0} {1} {2}", name, listText, lastText);
    }
}

}  // namespace DevelopeCommon
