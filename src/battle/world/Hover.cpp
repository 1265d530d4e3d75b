// Hover: the dragged card's ghost and range circle, following the pointer.
#include "battle/world/Hover.h"

#include "app/pools/PoolFactory.h"
#include "battle/hud/CardGhost.h"
#include "battle/world/Guide.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/InputMan.h"
#include "battle/world/StageMan.h"
#include "data/tables/Card.h"
#include "data/tables/Trap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/LogEx.h"

// Moves this object with the pointer while a card is dragged, and lets the card ghost and, for an
// instant card with a range guide, the circle follow it. Activate stores the card id and takes
// both from their pools; OnUpdate then moves the object and turns the ghost to suit the floor
// under the pointer. DeActivate gives both back and clears the id, which also stops the per-frame
// work.
void Hover::Activate(const std::string& newCardId) {
    IsHovering = true;
    cardId = newCardId;
    const Tables::Card::Data* card = Tables::Card::Get(cardId);
    if (card != nullptr && card->useKind == UseKind::Instant) {
        const Tables::Trap::Data* trap = Tables::Trap::Get(card->trapId, 1);
        // A guide still held is kept, so activating twice without DeActivate does not take a
        // second one from the pool.
        if (trap != nullptr && trap->guide == GuideKind::Range && !guide) {
            StageMan* stageMan = StageMan::In();
            StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
            engine::Object* parent = holders != nullptr ? holders->uxHolder.Get() : nullptr;
            // The guide pool holds guides of every kind; this template's root is the range guide.
            Guide* taken = PoolFactory::GenerateGuide<Guide>(kRangeTemplate, parent);
            if (auto* range = dynamic_cast<GuideRange*>(taken)) {
                guide = range;
                range->Activate(cTrf());
            } else {
                // A guide of another kind goes straight back, since nothing here would hold it and
                // recycle it later.
                if (taken != nullptr) taken->Recycle();
                LogEx::W(Log::Battle, "Hover: no range guide for card {0}", cardId);
            }
        }
    }
    ToggleCardGhost(true);
}

void Hover::DeActivate() {
    IsHovering = false;
    cardId.clear();
    ToggleCardGhost(false);
    if (GuideRange* range = guide.Get()) range->Recycle();
    guide = nullptr;
}

void Hover::OnUpdate() {
    if (cardId.empty()) return;
    FollowMouse();
    FlipCheck();
}

bool Hover::PointerWorldPoint(glm::vec3& out) {
    StageMan* stageMan = StageMan::In();
    engine::Camera* camera = stageMan != nullptr ? stageMan->mainCam.Get() : nullptr;
    if (camera == nullptr) return false;
    glm::vec2 screen(0.0f);
    bool pressed = false;
    // On failure the callers skip their work, so the ghost stays at its last place and keeps its
    // last flip.
    if (!InputMan::PrimaryPointer(screen, pressed)) return false;
    out = camera->ScreenToWorldPoint(glm::vec3(screen, 0.0f));
    // The camera's own depth is dropped so that the point lies on the z = 0 plane.
    out.z = 0.0f;
    return true;
}

void Hover::FollowMouse() {
    glm::vec3 world(0.0f);
    if (PointerWorldPoint(world)) Tf().SetPosition(world);
}

void Hover::FlipCheck() {
    glm::vec3 world(0.0f);
    if (PointerWorldPoint(world)) FlipCheckAt(glm::vec2(world));
}

void Hover::FlipCheckAt(glm::vec2 worldPoint) {
    const Tables::Card::Data* card = Tables::Card::Get(cardId);
    // Only cards marked for it react to the floor; for the others the physics query is skipped.
    if (card == nullptr || !card->FlipInEvenFloor) return;
    UI::CardGhost* ghost = cardGhost.Get();
    if (ghost == nullptr) return;
    // A ray of length 0 finds the colliders holding the point; the first one decides.
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::Raycast(worldPoint, glm::vec2(0.0f, 1.0f), 0.0f, layers);
    if (!hit || hit->collider == nullptr) return;
    // When the first collider is not a tile, the ghost keeps the flip it had.
    if (const auto* tile = hit->collider->Owner()->GetComponent<InGame::Tile>())
        ghost->Flip(tile->IsEvenFloor());
}

void Hover::ToggleCardGhost(bool isOn) {
    if (!isOn) {
        if (UI::CardGhost* ghost = cardGhost.Get()) ghost->Recycle();
        cardGhost = nullptr;
        return;
    }
    // A ghost already held is reused: changing cards without DeActivate only runs Init again with
    // the new id.
    if (!cardGhost) {
        StageMan* stageMan = StageMan::In();
        engine::Transform* holder = stageMan != nullptr ? stageMan->GetHudHolder() : nullptr;
        // The HUD pool holds every HUD kind; the ghost template's root is a card ghost.
        UI::HUD* taken =
            PoolFactory::GenerateHUD<UI::HUD>(kGhostTemplate, holder != nullptr ? &holder->Owner() : nullptr);
        cardGhost = dynamic_cast<UI::CardGhost*>(taken);
        // The cast leaves the slot empty for a HUD element of another kind, which is then returned
        // to its pool.
        if (taken != nullptr && !cardGhost) taken->Recycle();
    }
    UI::CardGhost* ghost = cardGhost.Get();
    if (ghost == nullptr) {
        LogEx::W(Log::Battle, "Hover: no card ghost for card {0}", cardId);
        return;
    }
    ghost->Init(cardId);
    ghost->Activate(cTrf());
}
