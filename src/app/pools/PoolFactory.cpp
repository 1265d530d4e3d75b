// Pool set-up per scene and the effect take.
#include "app/pools/PoolFactory.h"

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolPreloads.h"
#include "data/tables/Fx.h"
#include "foundation/LogEx.h"

// Makes a scene's pools by handing the plans from PoolPreloads to Fill, which runs the fill
// function bound to each plan's key. Bindings must therefore be registered before a scene's pools
// are created. GenerateFx later takes from the effect pool that the common plans filled.
void PoolFactory::CreatePool(GameScene scene) {
    switch (scene) {
        case GameScene::Tutorial:
        case GameScene::Game:
        case GameScene::PvpInvasion:
        case GameScene::PvpDefense:
            CreatePoolCommon();
            CreatePoolGame();
            break;
        case GameScene::Lobby:
            CreatePoolCommon();
            CreatePoolLobby();
            break;
        default:
            break;  // Intro, Title, Config and values outside the scene list have no pools
    }
}

void PoolFactory::CreatePoolCommon() {
    Fill(PoolPreloads::Common());
}

void PoolFactory::CreatePoolLobby() {
    Fill(PoolPreloads::Lobby());
}

void PoolFactory::CreatePoolGame() {
    Fill(PoolPreloads::Game());
}

int32_t PoolFactory::Fill(const std::vector<PoolPlan>& plans) {
    int32_t made = 0;
    for (const PoolPlan& plan : plans) {
        const PoolBindings::Binding* binding = PoolBindings::Find(plan.key);
        // A missing binding costs only this plan; the ones after it are still filled.
        if (binding == nullptr) {
            LogEx::E(Log::Resources,
                     "PoolFactory: no element kind is bound to the pool {0} ({1}); it is not made", plan.key,
                     plan.kind);
            continue;
        }
        // The count is what the plan asks for: three templates of 15 add 45. A plan refused by
        // fill adds nothing.
        if (binding->fill(plan)) made += plan.InstanceCount();
    }
    return made;
}

ParticleFx* PoolFactory::GenerateFx(std::string_view fxId, engine::Object* parent, bool trfInit) {
    const Tables::Fx::Data* row = Tables::Fx::Get(fxId);  // logs "Wrong Id"
    if (row == nullptr) return nullptr;
    // The pool is searched by prefab name, not effect id, because Particles() preloads under
    // row->prefabName.
    ParticleFx* fx =
        Velmora::PoolingSystem::PoolMan::In()->Get<ParticleFx>(PARTICLEFX, row->prefabName, nullptr);
    if (fx == nullptr) {
        LogEx::E(Log::to, "ParticleFx 컴퍼넌트가 " + row->prefabName + " 파티클에 붙어있는지 확인할것!");
        return nullptr;
    }
    // Without trfInit the parent argument goes unused and the effect stays where the pool left it.
    if (trfInit) fx->Owner()->SetParent(parent, true);
    return fx;
}
