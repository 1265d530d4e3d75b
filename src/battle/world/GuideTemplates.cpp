// GuideTemplates: builders of the range guide and the card ghost.
#include "battle/world/GuideTemplates.h"

#include <limits>
#include <string>

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/CardGhost.h"
#include "battle/hud/UIFollowTarget.h"
#include "battle/traps/TargetChecker.h"
#include "battle/world/Guide.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FlipEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Card ghost sizes in units of the battle canvas.
constexpr glm::vec2 kGhostSize{150.0f, 200.0f};
// The icon and name sizes are chosen to share the ghost's height of 200, with the name below the
// icon.
constexpr glm::vec2 kGhostIconSize{130.0f, 130.0f};
constexpr glm::vec2 kGhostNameSize{150.0f, 36.0f};

// The sensor is a child of the root, so scaling the root in GuideRange::SetRange grows the drawn
// circle and the detection area together.
void BuildGuideRange(engine::Object& root) {
    auto* guide = root.AddComponent<GuideRange>();
    guide->range = GuideTemplates::kRangeDiameter;
    auto* circle = root.AddComponent<engine::SpriteRenderer>();
    circle->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.25f));
    // The sensor that lights up the monsters inside the circle.
    engine::Object* sensor = engine::Object::Create("sensor", &root);
    // The collider takes a radius, hence half the diameter: 1 becomes 0.5, and a root scaled to 3
    // reaches 1.5 units from the centre.
    sensor->AddComponent<engine::CircleCollider>(GuideTemplates::kRangeDiameter * 0.5f, glm::vec2(0.0f),
                                                 true);
    auto* checker = sensor->AddComponent<TargetChecker>();
    // The circle shows every monster an instant card would reach, whatever its kind or weight.
    checker->Bind(LocateType::both, MonsterGrade::all, std::numeric_limits<int32_t>::max());
    // GuideRange switches the sensor on and off through this reference; while it is empty the
    // guide still follows but highlights no monster.
    guide->targetChecker = checker;
}

// Both anchors sit at the parent's centre, so the size is absolute and the position is an offset
// from that centre, with positive y upwards.
engine::Object* Box(engine::Object* parent, const char* name, glm::vec2 size, glm::vec2 position = {}) {
    engine::Object* object = engine::Object::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

engine::Image* Picture(engine::Object* object) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);  // the ghost must not stop the pointer reaching the map
    return image;
}

void BuildCardGhost(engine::Object& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(kGhostSize);
    root.AddComponent<UIFollowTarget>();
    auto* group = root.AddComponent<engine::CanvasGroup>();
    // Together with the raycast flags switched off on the pictures and the text, this keeps the
    // whole ghost out of the pointer's way.
    group->SetBlocksRaycasts(false);
    group->SetAlpha(0.8f);
    auto* ghost = root.AddComponent<UI::CardGhost>();
    ghost->frame = Picture(Box(&root, "frame", kGhostSize));
    // Measured about its centre, the icon spans y -45 to 85, inside the frame's -100 to 100.
    engine::Object* iconObject = Box(&root, "icon", kGhostIconSize, {0.0f, 20.0f});
    ghost->icon = Picture(iconObject);
    ghost->flip = iconObject->AddComponent<engine::FlipEffect>();
    // At -80 and 36 high, the name spans -98 to -62, clear of the icon's lower edge at -45.
    auto* name = Box(&root, "txtCardName", kGhostNameSize, {0.0f, -80.0f})->AddComponent<engine::Text>();
    name->SetFontSize(22);
    name->SetAlignment(engine::TextAnchor::MiddleCenter);
    name->SetColor(engine::Color::White());
    name->SetRaycastTarget(false);
    ghost->txtCardName = name;
}

}  // namespace

TemplateRegistry::List GuideTemplates::List() {
    return {{GUIDE_RANGE, &BuildGuideRange}, {CARD_GHOST, &BuildCardGhost}};
}

void GuideTemplates::BindPools() {
    // The key must be the one Guide::Recycle puts guides back under, and the type is the base
    // Guide that it puts them as.
    PoolBindings::Bind<Guide>(PoolFactory::POOL_OBJ_GuideRange);
}
