// Hover: the card being dragged from the hand. It follows the finger with a ghost of the card,
// mirrors the ghost over even floors for cards that ask for it, and for aimed instant cards
// carries a range circle that lights up the monsters inside.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle/hud/CardGhost.h"
#include "battle/world/Guide.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "foundation/SingletonMono.h"

class Hover : public SingletonMono<Hover> {
public:
    static constexpr const char* kGhostTemplate = "CardGhost";
    static constexpr const char* kRangeTemplate = "GuideRange";

    engine::Ref<UI::CardGhost> cardGhost;  // while a card is dragged
    engine::Ref<GuideRange> guide;         // while an aimed instant card is dragged
    std::string cardId;                    // empty when no card is dragged
    bool IsHovering = false;
    engine::LayerMask layers = engine::LayerMask::All();  // the tiles' colliders

    void OnAwake() override { cardId.clear(); }
    engine::Transform* cTrf() const { return &Tf(); }

    // Ends any drag left from before.
    void Init() { DeActivate(); }
    void Activate(const std::string& newCardId);
    void DeActivate();

    void OnUpdate() override;
    // The hover goes to the pointer's world point on the plane z = 0.
    void FollowMouse();
    // Mirrors the ghost by the floor of the tile under the pointer.
    void FlipCheck();
    // The same check at a world point (the pointer's, or a test's).
    void FlipCheckAt(glm::vec2 worldPoint);

    // The pointer's world point through the stage's main camera; none without a camera.
    static bool PointerWorldPoint(glm::vec3& out);

private:
    void ToggleCardGhost(bool isOn);
};
