// TextLookup: where the game's texts by id come from, on Port<TextLookup>. The text tables install
// theirs when they load; until then (the default) an id reads as itself.
#pragma once

#include <string>
#include <string_view>

class TextLookup {
public:
    virtual ~TextLookup() = default;
    // The text of an id in the player's language.
    virtual std::string Lang(std::string_view id) const { return std::string(id); }
    // The text of an id among the system texts.
    virtual std::string SysLang(std::string_view id) const { return std::string(id); }
};
