// UI::StageParam: the open parameter that hands a battle screen the chapter stage it serves (the
// battle panel, and the pause popup the panel opens).
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "ui/UIParam.h"

class StageWorld;

namespace UI {

class StageParam : public UIParam {
public:
    engine::Ref<StageWorld> stage;

    // A parameter holding the stage (null stays null).
    static std::shared_ptr<StageParam> Of(StageWorld* stage);
    // The stage a parameter carries; null for no parameter, another kind, or a stage that is gone.
    static StageWorld* StageOf(const UIParamPtr& param);
};

}  // namespace UI
