// UI::Pan_Stage: the chapter battle's panel as the waves see it: the experience bar the tokens fly
// to and the wave counter where the early-start bonus shows. The panel itself is built with the
// battle HUD; without it these read null.
#pragma once

#include "battle/hud/IUIHolder.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "ui/UIObject.h"

namespace UI {

class Pan_Stage : public UIObject, public IUIHolder {
public:
    // Objects of the panel's parts (set by its template); null reads as "not there".
    engine::Ref<engine::Object> waveCounter;
    engine::Ref<engine::Object> expBar;
    engine::Ref<engine::Object> hudHolder;
    engine::Ref<engine::Object> startBtn;

    engine::Transform* GetHudHolder() override { return TfOf(hudHolder); }
    engine::Transform* GetStartBtnTrf() override { return TfOf(startBtn); }
    // The skill-experience bar.
    virtual engine::Transform* GetExpBarTrf() { return TfOf(expBar); }
    engine::Transform* trfWaveCounter() const { return TfOf(waveCounter); }

private:
    static engine::Transform* TfOf(const engine::Ref<engine::Object>& object) {
        return object ? &object->Tf() : nullptr;
    }
};

}  // namespace UI
