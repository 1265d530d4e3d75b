// RichText: splits text with colour tags into spans. `<color=#rrggbb>`, `<color=#rrggbbaa>`,
// `<color=#rgb>` and `<color=lime>` (quotes allowed) open a colour, `</color>` closes the innermost
// one; `<b>`, `</b>`, `<i>`, `</i>`, `<size=N>` and `</size>` are accepted and dropped (the faces
// have no bold or italic cut). Anything else, malformed tags and unmatched closers included, stays
// as plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

struct RichTextSpan {
    std::string text;
    std::optional<Color> color;  // none: the label's own colour
    bool operator==(const RichTextSpan&) const = default;
};

class RichText {
public:
    // Adjacent text of the same colour is one span; empty spans are left out.
    static std::vector<RichTextSpan> Parse(std::string_view text);
    // The text without its tags.
    static std::string Strip(std::string_view text);
};

}  // namespace engine
