// Composite format parsing: items, alignment, escapes.
#include "engine/text/Format.h"

#include "engine/text/Utf8.h"

namespace engine {

// The kind tells which union member was set, so only that one is read. Integers were widened to 64
// bits on construction, so the width of their own type is passed along as well.
std::string FormatArg::ToText(std::string_view format) const {
    switch (kind_) {
        case Kind::Signed:
            return FormatNumber(signed_, format, bits_);
        case Kind::Unsigned:
            return FormatNumber(unsigned_, format, bits_);
        case Kind::Double:
            return FormatNumber(double_, format);
        case Kind::Float:
            return FormatNumber(float_, format);
        case Kind::Bool:
            return bool_ ? "True" : "False";
        case Kind::Char:
            return std::string(1, char_);
        case Kind::Text:
            return std::string(text_);
    }
    return {};
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    // A guess at the final size to save reallocations; longer results still grow.
    out.reserve(format.size() + 16 * args.size());
    // Only builds the error; the callers throw it.
    auto bad = [&format](const char* why) {
        return FormatError(std::string("bad composite format (") + why + "): \"" + std::string(format) +
                           "\"");
    };
    // One pass in which i stands on the next unread character. Text outside items is copied as it
    // is, and items may name arguments in any order and more than once.
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw bad("a lone '}'");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        ++i;
        size_t index = 0;
        bool anyDigit = false;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<size_t>(format[i] - '0');
            // Checked after each digit, so a long run of digits is refused before the value can
            // overflow. The limit on the alignment below works the same way.
            if (index > 1000000) throw bad("index too large");
            anyDigit = true;
            ++i;
        }
        if (!anyDigit) throw bad("an item without an index");
        // Spaces are accepted after the index but not before it: "{0 }" is valid, while "{ 0}"
        // fails for want of an index.
        while (i < format.size() && format[i] == ' ')
            ++i;
        int alignment = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            while (i < format.size() && format[i] == ' ')
                ++i;
            bool left = false;
            if (i < format.size() && format[i] == '-') {
                left = true;
                ++i;
            }
            bool alignDigit = false;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment > 100000) throw bad("alignment too large");
                alignDigit = true;
                ++i;
            }
            if (!alignDigit) throw bad("an alignment without digits");
            // The sign carries the side: "{0,-6}" gives -6, which pads on the right, and "{0,6}"
            // pads on the left.
            if (left) alignment = -alignment;
            while (i < format.size() && format[i] == ' ')
                ++i;
        }
        std::string itemFormat;
        if (i < format.size() && format[i] == ':') {
            ++i;
            for (;;) {
                if (i >= format.size()) throw bad("an unclosed item");
                char f = format[i];
                if (f == '}') {
                    // A doubled brace is taken as a literal before a single one can close the
                    // item. In "{0:0}}}" the first two braces add one '}' to the item format,
                    // making it "0}", and the third ends the item.
                    if (i + 1 < format.size() && format[i + 1] == '}') {
                        itemFormat += '}';
                        i += 2;
                        continue;
                    }
                    // Leaves i on the closing brace, which the check after the loop expects with
                    // or without an item format.
                    break;
                }
                if (f == '{') {
                    if (i + 1 < format.size() && format[i + 1] == '{') {
                        itemFormat += '{';
                        i += 2;
                        continue;
                    }
                    throw bad("a '{' inside an item format");
                }
                itemFormat += f;
                ++i;
            }
        }
        // Also catches stray characters after the index or alignment, as in "{0x}".
        if (i >= format.size() || format[i] != '}') throw bad("an unclosed item");
        ++i;
        // The index is compared with the arguments only once the item has parsed, so a syntax
        // error inside the same item is reported first.
        if (index >= args.size()) {
            throw FormatError("format item {" + std::to_string(index) + "} has no argument (" +
                              std::to_string(args.size()) + " given): \"" + std::string(format) + "\"");
        }
        std::string text = args[index].ToText(itemFormat);
        // Alignment pads to a width in characters, not bytes.
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        // Characters are counted only when a width was asked for. Text as long as the width or
        // longer is never cut; "4.5" under "{0,6}" gets three spaces in front.
        size_t length = width > 0 ? Utf8Length(text) : 0;
        if (length < width && alignment > 0) out.append(width - length, ' ');
        out += text;
        if (length < width && alignment < 0) out.append(width - length, ' ');
    }
    return out;
}

}  // namespace engine
