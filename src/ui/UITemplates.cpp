// The framework's template list and the screen template helpers.
#include "ui/UITemplates.h"

#include "engine/core/Templates.h"
#include "ui/UIGame.h"
#include "ui/UIOverlay.h"

std::string UITemplates::TemplateName(UIID id) {
    const std::optional<std::string> resource = UIDef::In().GetName(id);
    return resource ? std::string(Folder) + *resource : std::string();
}

void UITemplates::StretchToParent(engine::Object& root) {
    auto* rect = root.GetOrAddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rect->SetSizeDelta(glm::vec2(0.0f));
    rect->SetAnchoredPosition(glm::vec2(0.0f));
}

engine::Object* UITemplates::Child(engine::Object* parent, const std::string& name, glm::vec2 anchor,
                                   glm::vec2 size, glm::vec2 position) {
    engine::Object* object = engine::Object::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

TemplateRegistry::List UITemplates::List() {
    // The canvases outlive scene loads: Const screens stay open across a change, and the rule for
    // leaving the battle scene runs after that scene is gone.
    return {Canvas<UIGame>(UIGame::canvasName, true), Canvas<UIOverlay>(UIOverlay::canvasName, true)};
}

void UITemplates::Register(engine::Templates& store) {
    TemplateRegistry::Register(store, "ui", List());
}

std::vector<UIID> UITemplates::MissingScreens(const engine::Templates& store) {
    std::vector<UIID> missing;
    for (const auto& [id, info] : UIDef::In().defMap) {
        if (info.canvas && !store.Has(std::string(Folder) + info.resource)) missing.push_back(id);
    }
    return missing;
}
