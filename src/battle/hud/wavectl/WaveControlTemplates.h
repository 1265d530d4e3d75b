// WaveControlTemplates: the templates of the wave controls (the countdown gauge of the "HUD" pool
// and the party marker of the "UISlot" pool) together with the skill-experience HUD's, as one
// registration list, and the layout of the controls the battle panel places on itself.
#pragma once

#include "app/TemplateRegistry.h"

namespace engine {
class Object;
}

namespace UI {

class UIWaveController;
class UIMonsterPartyController;

class WaveControlTemplates {
public:
    static constexpr const char* WAVE_TIMER = "Prefabs/UI/HUD/UIWaveTimer";
    static constexpr const char* PARTY_MARKER = "Prefabs/UI/Slot/UISlotPartyMarker";

    // The gauge, the marker, and the skill-experience HUD's list (its toast).
    static TemplateRegistry::List List();

    // Builds the wave controls under `parent`: the counter, the start button with its animator and
    // the toggler of the speed button (`speedButton` joins its group when given; more objects may
    // be added to it). The controller is returned with every field set.
    static UIWaveController* BuildControls(engine::Object& parent, engine::Object* speedButton = nullptr);
    // Builds the party bar under `parent`; as an IUIPart below the panel it opens and closes with it.
    static UIMonsterPartyController* BuildPartyBar(engine::Object& parent);
};

}  // namespace UI
