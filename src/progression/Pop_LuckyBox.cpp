// UI::Pop_LuckyBox: the lucky box game's open parameter read.
#include "progression/Pop_LuckyBox.h"

namespace UI {

void Pop_LuckyBox::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    const auto* param = dynamic_cast<const Param*>(openParam.get());
    boxKind = param != nullptr ? param->boxKind : std::string();
}

}  // namespace UI
