// Rich-text localized label.
#include "ui/text/LangTmp.h"

namespace UI {

void LangTmp::OnCreate() {
    LangLabel::OnCreate();
    if (engine::Text* label = textUI.Get()) label->SetRichText(true);
}

}  // namespace UI
