// TokenTemplates: the rising texts, built in code. Sizes are in units of the battle canvas.
#include "battle/hud/tokens/TokenTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "battle/hud/UIDropMana.h"
#include "battle/hud/UIFollowTarget.h"
#include "battle/hud/tokens/UIDropGold.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Assembles the rising texts for mana and gold drops on a root object supplied by the caller.
// Frame gives the root its target following and its fade group and creates a holder below it, so
// the holder can rise while the root keeps to its target. Each builder then adds its drop
// component and stores the new widgets in its fields. List offers the gold builder alone, so
// BuildDropMana has to be called by name.
constexpr glm::vec2 kTextSize{160.0f, 40.0f};
constexpr glm::vec2 kIconSize{36.0f, 36.0f};

engine::RectTransform* Box(engine::Object& object, glm::vec2 size, glm::vec2 position = {}) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    // Both anchors sit at the parent's centre, so the size is exact and the position counts from
    // there.
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Text* Amount(engine::Object& holder, engine::Color color) {
    engine::Object* label = engine::Object::Create("txtAmount", &holder);
    Box(*label, kTextSize);
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(28);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    return text;
}

engine::Image* Icon(engine::Object& holder, engine::Color color) {
    engine::Object* object = engine::Object::Create("icon", &holder);
    // Half the text plus half the icon to the left: -80 - 18 = -98. With centred pivots the icon
    // covers -116 to -80 and ends where the text box begins.
    Box(*object, kIconSize, {-kTextSize.x * 0.5f - kIconSize.x * 0.5f, 0.0f});
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// The root (a rectangle that follows its target, faded as a whole) and the holder that rises.
engine::Object* Frame(engine::Object& root, engine::CanvasGroup*& group) {
    Box(root, kTextSize);
    root.AddComponent<UIFollowTarget>();
    group = root.AddComponent<engine::CanvasGroup>();
    // Keeps the floating text from catching taps meant for what lies under it.
    group->SetBlocksRaycasts(false);
    engine::Object* holder = engine::Object::Create("holder", &root);
    Box(*holder, kTextSize);
    return holder;
}

}  // namespace

void TokenTemplates::BuildDropMana(engine::Object& root) {
    engine::CanvasGroup* group = nullptr;
    // Frame returns the holder and fills group through its reference parameter, so group is set
    // only after this call.
    engine::Object* holder = Frame(root, group);
    auto* drop = root.AddComponent<UI::UIDropMana>();
    drop->cg = group;
    drop->holder = holder;
    drop->txtAmount = Amount(*holder, engine::Color::White());
    drop->icon = Icon(*holder, engine::Color{0.35f, 0.6f, 1.0f, 1.0f});  // mana blue until the sprite is set
}

void TokenTemplates::BuildDropGold(engine::Object& root) {
    engine::CanvasGroup* group = nullptr;
    engine::Object* holder = Frame(root, group);
    auto* drop = root.AddComponent<UI::UIDropGold>();
    drop->cg = group;
    drop->holder = holder;
    // Gold gets its own text colour and, unlike mana, no icon is built for it here.
    drop->txtAmount = Amount(*holder, engine::Color{1.0f, 0.85f, 0.2f, 1.0f});
}

TemplateRegistry::List TokenTemplates::List() {
    // Pairs the template's name with the function that builds it; nothing is built at this point.
    return {{DROP_GOLD, &BuildDropGold}};
}
