// Rich-text tag parsing.
#include "engine/render/RichText.h"

#include <cctype>

namespace engine {
namespace {

// Splits text into coloured spans in one pass from left to right. Parse asks ReadTag about each
// '<', collects the plain text between known tags and keeps the open colours on a stack, whose top
// colours the next piece. Strip joins the spans again, so both agree on what counts as a tag.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Checks the characters only, because a size is dropped and its value never needed.
bool IsNumber(std::string_view value) {
    if (value.empty()) return false;
    for (char c : value) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
    }
    return true;
}

enum class TagKind { None, OpenColor, CloseColor, Ignored };

struct Tag {
    TagKind kind = TagKind::None;
    Color color;
    size_t length = 0;
};

// The tag starting at text[0] == '<', if it is one we know.
Tag ReadTag(std::string_view text) {
    // The first '>' ends the tag, and length counts both brackets: `<color=red>` has length 11.
    size_t end = text.find('>');
    if (end == std::string_view::npos) return {};
    std::string_view body = text.substr(1, end - 1);
    Tag tag;
    tag.length = end + 1;
    if (body == "/color") {
        tag.kind = TagKind::CloseColor;
    } else if (body.rfind("color=", 0) == 0) {
        auto color = Color::Parse(Unquote(body.substr(6)));
        if (!color) return {};
        tag.kind = TagKind::OpenColor;
        tag.color = *color;
    } else if (body == "b" || body == "/b" || body == "i" || body == "/i" || body == "/size") {
        tag.kind = TagKind::Ignored;
    } else if (body.rfind("size=", 0) == 0 && IsNumber(Unquote(body.substr(5)))) {
        tag.kind = TagKind::Ignored;
    } else {
        return {};
    }
    return tag;
}

}  // namespace

std::vector<RichTextSpan> RichText::Parse(std::string_view text) {
    std::vector<RichTextSpan> spans;
    std::vector<Color> stack;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        std::optional<Color> color;
        if (!stack.empty()) color = stack.back();
        // Dropped tags still cut the text, so "a<b>b</b>" arrives as two pieces and is joined here
        // into one span "ab".
        if (!spans.empty() && spans.back().color == color) {
            spans.back().text.append(piece);
        } else {
            spans.push_back({std::string(piece), color});
        }
    };
    size_t i = 0;
    size_t plainStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        Tag tag = ReadTag(text.substr(i));
        // plainStart stays put, so the rejected '<' becomes part of the next plain piece.
        if (tag.kind == TagKind::None || (tag.kind == TagKind::CloseColor && stack.empty())) {
            ++i;
            continue;
        }
        // The text before the tag must go out before the stack changes, or it would take the new
        // colour.
        append(text.substr(plainStart, i - plainStart));
        if (tag.kind == TagKind::OpenColor) stack.push_back(tag.color);
        if (tag.kind == TagKind::CloseColor) stack.pop_back();
        i += tag.length;
        plainStart = i;
    }
    append(text.substr(plainStart));
    return spans;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const RichTextSpan& span : Parse(text))
        out += span.text;
    return out;
}

}  // namespace engine
