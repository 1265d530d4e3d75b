// Waiting on bundle operations.
#include "app/bundles/AssetBundleOperation.h"

namespace AssetBundles {

// Parks a routine on a predicate that asks the operation whether it is done; the weak reference
// keeps a waiting routine from prolonging the operation's life.
void AssetBundleOperation::Awaiter::await_suspend(engine::Routine::Handle routine) const {
    std::weak_ptr<AssetBundleOperation> weak = operation->weak_from_this();
    engine::detail::WaitOnPredicate(
        routine,
        [weak] {
            const std::shared_ptr<AssetBundleOperation> live = weak.lock();
            return live == nullptr || live->IsDone();
        },
        true);
}

}  // namespace AssetBundles
