// UTF-8 decoding for text layout, on the engine's one UTF-8 decoder.
#include "engine/render/Utf8Reader.h"

#include "engine/text/Utf8.h"

namespace engine {

char32_t Utf8Reader::Next() {
    if (AtEnd()) return 0;
    return NextUtf8(text_, pos_);
}

void Utf8Reader::Append(std::string& out, char32_t c) {
    AppendUtf8(out, c);
}

size_t Utf8Reader::Count(std::string_view text) {
    return Utf8Length(text);
}

}  // namespace engine
