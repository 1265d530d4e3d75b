// The pool registry's set-up and teardown.
#include "app/Velmora/PoolingSystem/PoolMan.h"

#include <vector>

namespace Velmora::PoolingSystem {

void PoolMan::Init() {
    _root = Owner();
    DestroyAll();
}

engine::Object* PoolMan::Root() {
    // Pools made before Init still hang under the registry, so they survive scene loads too.
    if (!_root) _root = Owner();
    return _root.Get();
}

void PoolMan::DestroyAll() {
    // Taken out of the table first: a pool's disposal can never see a half-emptied table.
    std::vector<std::unique_ptr<PoolBase>> pools;
    pools.reserve(_pools.Count());
    for (auto& entry : _pools)
        pools.push_back(std::move(entry.second));
    _pools.Clear();
    for (std::unique_ptr<PoolBase>& pool : pools) {
        if (pool) pool->Dispose();
    }
}

void PoolMan::OnDestroy() {
    DestroyAll();
}

}  // namespace Velmora::PoolingSystem
