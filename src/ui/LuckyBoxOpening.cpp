// The lucky box game's opening.
#include "ui/LuckyBoxOpening.h"

#include <memory>

#include "engine/core/Templates.h"
#include "foundation/LogEx.h"
#include "ui/UIObject.h"
#include "ui/UITemplates.h"

namespace UI {

// Opens the lucky box by its screen id, passing the box kind in a LuckyBoxParam. The template is
// checked first, so a run without it gets a warning naming the box and a null result before any
// opening is tried.
UIObject* OpenLuckyBox(const std::string& boxKind) {
    if (!engine::Templates::Get().Has(UITemplates::TemplateName(UIID::Pop_LuckyBox))) {
        LogEx::W(Log::UI,
                 "Pop_LuckyBox: the lucky box screen is not registered in this run (the progression screens "
                 "are not loaded): no {0} box",
                 boxKind);
        return nullptr;
    }
    UIObject* opened =
        UIObject::OpenWith<UIObject>(UIID::Pop_LuckyBox, std::make_shared<LuckyBoxParam>(boxKind));
    if (opened == nullptr) LogEx::W(Log::UI, "Pop_LuckyBox: the lucky box did not open");
    return opened;
}

}  // namespace UI
