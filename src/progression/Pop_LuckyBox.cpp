// UI::Pop_LuckyBox: the lucky box game's opening.
#include "progression/Pop_LuckyBox.h"

#include <memory>

#include "engine/core/Templates.h"
#include "foundation/LogEx.h"
#include "ui/UITemplates.h"

namespace UI {

UIObject* Pop_LuckyBox::Open(const std::string& boxKind) {
    if (!engine::Templates::Get().Has(UITemplates::TemplateName(UIID::Pop_LuckyBox))) {
        LogEx::W(Log::UI, "Pop_LuckyBox: the lucky box screen is not there yet: no {0} box", boxKind);
        return nullptr;
    }
    UIObject* opened = UIObject::OpenWith<UIObject>(UIID::Pop_LuckyBox, std::make_shared<Param>(boxKind));
    if (opened == nullptr) LogEx::W(Log::UI, "Pop_LuckyBox: the lucky box did not open");
    return opened;
}

void Pop_LuckyBox::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    const auto* param = dynamic_cast<const Param*>(openParam.get());
    boxKind = param != nullptr ? param->boxKind : std::string();
}

}  // namespace UI
