// Rich-text label without an id.
#include "ui/text/RichTxt.h"

#include "ui/text/LangLabel.h"

namespace UI {

void RichTxt::OnCreate() {
    TextLabel::OnCreate();
    if (engine::Text* label = textUI.Get()) label->SetRichText(true);
}

void RichTxt::SetLangId(std::string_view id) {
    if (id.empty()) return;
    // The false picks the game-text table. When the look-up gives no text, the label keeps what it
    // shows.
    if (std::optional<std::string> found = LangLabel::LookUp(id, false)) WriteLabel(*found);
}

}  // namespace UI
