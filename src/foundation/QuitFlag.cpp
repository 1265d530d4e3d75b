// The run-scoped quit flag of the scene-manager bases.
#include "foundation/QuitFlag.h"

#include "engine/core/Runtime.h"

namespace FoundationDetail {

void QuitFlag::Set() {
    run_ = engine::Runtime::Instance();
}

bool QuitFlag::IsSet() const {
    // A runtime built later may reuse the address of an ended one; only a runtime that is really
    // quitting can be the one the flag was set in, since a run never stops quitting once it began.
    const engine::Runtime* current = engine::Runtime::Instance();
    return run_ != nullptr && current == run_ && current->IsQuitting();
}

}  // namespace FoundationDetail
