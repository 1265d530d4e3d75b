// UI::LangLabel: what the localized text widgets share: a design-time text id applied from the
// text tables in the player's language, and the id the label currently follows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/text/TextLabel.h"

namespace UI {

class LangLabel : public TextLabel {
public:
    // The design-time id; empty leaves the template's text in place.
    std::string langID;
    // Texts from the system-text table instead of the game-text table.
    bool isLangSys = false;

    std::string langId() const override { return currentLangId; }
    void SetLangId(std::string_view id) override;

    virtual void SetFont() {}
    // Writes the id's text into the label and keeps following the id; nothing for an empty id.
    virtual void ApplyLang(std::string_view id);
    // Back to the design-time id.
    void ResetLang() { ApplyLang(langID); }

    void OnCreate() override;
    void OnStart() override;

    // The id's text in the player's language from the system-text or the game-text table; an id
    // the table lacks reads "Wrong Id[<id>]". Nullopt, with a log line, when the tables are not
    // loaded or the table's row has no text for the language.
    static std::optional<std::string> LookUp(std::string_view id, bool fromSysLang);

protected:
    void WriteText(std::string_view str) override;
    void ApplyFrom(std::string_view id, bool fromSysLang);

private:
    std::string currentLangId;
};

}  // namespace UI
