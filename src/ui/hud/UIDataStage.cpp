// The stage screen-data handler.
#include "ui/hud/UIDataStage.h"

namespace UIData {

void Stage::SetData(const std::any& /*param*/) {
    Db();
}

void Stage::Connect(const std::any& /*param*/) {
    Db();
}

}  // namespace UIData
