// Reporting handler failures.
#include "engine/ui/PointerEvents.h"

#include "engine/core/Runtime.h"

namespace engine {

// Passes a handler's exception to the runtime, labelled object.type.method. Call it inside a catch
// block, where std::current_exception() has something to return.
void PointerEvents::Report(const Component& component, const char* method) {
    Runtime* runtime = Runtime::Instance();
    if (!runtime) return;
    std::string where = component.Owner() ? component.Owner()->Name() + "." : std::string();
    runtime->ReportException(where + component.TypeName() + "." + method, std::current_exception());
}

}  // namespace engine
