// The HUD canvas: elements by name and the hide/restore snapshot stack.
#include "ui/hud/Hud.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace UI {

// OnAwake picks the panel and indexes the HudBase components by object name, and the other methods
// work from those two. HideAll saves the panel children's active flags before changing them and
// PopHide puts them back, so pushes and pops must pair up, last in, first out. Hide, HideChild and
// TurnOff save nothing themselves, and FadeAll changes only the canvas group's alpha.
Hud* Hud::In() {
    return dynamic_cast<Hud*>(UICanvas::Get(canvasName));
}

void Hud::OnAwake() {
    UICanvas::OnAwake();
    engine::Object* panel = Owner()->Find("Panel");
    panelTm = panel != nullptr ? panel : Owner();
    for (HudBase* elem : Owner()->GetComponentsInChildren<HudBase>(true)) {
        elem->hud = this;
        const std::string& name = elem->Owner()->Name();
        if (hudElems.contains(name)) {
            // Names are the keys: a second element of a name is reported and the first one kept.
            engine::Log::Error("[HUD] Duplicate Element - " + name);
            continue;
        }
        hudElems.emplace(name, elem);
        engine::Log::Info("[HUD] Found Element - " + name);
    }
}

engine::Object* Hud::GetUI(const std::string& name) const {
    auto found = hudElems.find(name);
    if (found == hudElems.end()) return nullptr;
    // The map entry outlives its element, so a name that is still found can hold a reference that
    // has gone null.
    HudBase* elem = found->second.Get();
    return elem != nullptr ? elem->Owner() : nullptr;
}

void Hud::PushHide() {
    std::unordered_map<std::string, bool> snapshot;
    // Two children of one name share the first one's flag, since emplace keeps the existing entry.
    // Without a panel an empty snapshot is still pushed, which keeps the pairing with PopHide.
    if (engine::Object* panel = panelTm.Get())
        for (engine::Object* child : panel->Children()) snapshot.emplace(child->Name(), child->ActiveSelf());
    hideStack.push_back(std::move(snapshot));
}

void Hud::PopHide() {
    if (hideStack.empty()) return;
    const std::unordered_map<std::string, bool> snapshot = std::move(hideStack.back());
    // Popped before the panel is checked, so the depth drops even when there is nothing to
    // restore.
    hideStack.pop_back();
    engine::Object* panel = panelTm.Get();
    if (panel == nullptr) return;
    for (engine::Object* child : panel->Children()) {
        auto found = snapshot.find(child->Name());
        if (found != snapshot.end()) child->SetActive(found->second);
    }
}

void Hud::Hide(std::string_view goName) {
    engine::Object* panel = panelTm.Get();
    if (engine::Object* child = panel != nullptr ? panel->Find(goName) : nullptr) child->SetActive(false);
}

void Hud::HideAll(const std::vector<std::string>& exceptNames) {
    // Must run before HideChild overwrites the flags. With A on, B off and B excepted, A goes off
    // and B comes on; PopHide later turns A on and B off again.
    PushHide();
    HideChild(panelTm.Get(), exceptNames);
}

void Hud::HideChild(engine::Object* root, const std::vector<std::string>& exceptNames) {
    if (root == nullptr) return;
    for (engine::Object* child : root->Children()) {
        const bool keep = std::find(exceptNames.begin(), exceptNames.end(), child->Name()) != exceptNames.end();
        child->SetActive(keep);
    }
}

void Hud::FadeAll(bool isOn) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) return;
    // Ends a fade still running on the group, so that two tweens do not drive its alpha at once.
    engine::Tweens::Kill(group, false);
    engine::WidgetTweens::Alpha(*group, isOn ? 0.0f : 1.0f, 0.3f);
}

void Hud::TurnOff(bool isOn) {
    Owner()->SetActive(!isOn);
}

}  // namespace UI
