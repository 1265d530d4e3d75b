// Must not compile: a predicate wait made inside the co_await expression whose lambda owns a
// shared_ptr (GCC 12 would destroy that capture twice).
#include <memory>

#include "engine/routine/Routine.h"

engine::Routine Waits(std::shared_ptr<bool> flag) {
    co_await engine::wait::Until([flag] { return *flag; });
}
