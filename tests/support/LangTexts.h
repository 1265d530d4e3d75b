// A test's own texts for Port<TextLookup>: the player-language texts from a function of the test,
// the system texts as the base look-up gives them (the ids themselves, or the tables' own).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/Port.h"
#include "foundation/TextLookup.h"

namespace gametest {

template <class Base = TextLookup>
class LangTexts : public Base {
public:
    using Texts = std::function<std::string(std::string_view id)>;
    explicit LangTexts(Texts lang) : lang_(std::move(lang)) {}
    std::string Lang(std::string_view id) const override { return lang_(id); }

private:
    Texts lang_;
};

// Installs texts of the test's own for one scope.
template <class Base = TextLookup>
class ScopedLangTexts : public ScopedPort<TextLookup> {
public:
    explicit ScopedLangTexts(typename LangTexts<Base>::Texts lang)
        : ScopedPort<TextLookup>(std::make_shared<LangTexts<Base>>(std::move(lang))) {}
};

}  // namespace gametest
