// Hud: the canvas named "Hud": it finds its HUD elements by name and hides and restores the
// children of its panel through a stack of snapshots of their active flags.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "ui/UICanvas.h"
#include "ui/UIObject.h"  // complete for copying the canvas's screen references
#include "ui/hud/HudBase.h"

namespace UI {

class Hud : public UICanvas {
public:
    static constexpr std::string_view canvasName = "Hud";

    // The registered canvas named "Hud" when it is a Hud, else null.
    static Hud* In();

    std::unordered_map<std::string, engine::Ref<HudBase>> hudElems;
    // Whose children are hidden and restored: the child "Panel", else the canvas object itself.
    engine::Ref<engine::Object> panelTm;

    // The element's object, or null for a name with no element.
    engine::Object* GetUI(const std::string& name) const;
    template <class T>
    T* GetUI(const std::string& name) const {
        auto found = hudElems.find(name);
        if (found == hudElems.end() || found->second.Get() == nullptr) return nullptr;
        return dynamic_cast<T*>(found->second.Get());
    }

    // Pushes a snapshot of the panel children's active flags, by child name.
    void PushHide();
    // Restores the top snapshot, if any; children it does not name are left alone.
    void PopHide();
    // Deactivates the panel's child at that path.
    void Hide(std::string_view goName);
    // PushHide, then only the named panel children stay (or become) active.
    void HideAll(const std::vector<std::string>& exceptNames);
    static void HideChild(engine::Object* root, const std::vector<std::string>& exceptNames);
    // Fades the canvas group to alpha 0 when isOn, to 1 otherwise, over 0.3 s.
    void FadeAll(bool isOn);
    // Deactivates the canvas object when isOn, activates it otherwise.
    void TurnOff(bool isOn);
    void LockGlobalUI(bool /*isOn*/) {}

    size_t HideDepth() const { return hideStack.size(); }

    void OnAwake() override;

private:
    std::vector<std::unordered_map<std::string, bool>> hideStack;
};

}  // namespace UI
