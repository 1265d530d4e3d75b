// The stage as a screen's open parameter.
#include "battle/hud/panel/StageParam.h"

#include "battle/world/StageWorld.h"

namespace UI {

std::shared_ptr<StageParam> StageParam::Of(StageWorld* stage) {
    auto param = std::make_shared<StageParam>();
    param->stage = stage;
    return param;
}

StageWorld* StageParam::StageOf(const UIParamPtr& param) {
    const auto* held = dynamic_cast<const StageParam*>(param.get());
    return held != nullptr ? held->stage.Get() : nullptr;
}

}  // namespace UI
