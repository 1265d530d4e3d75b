// TupleKeyConverter: reads a JSON object whose member names are three-part tuple texts such as
// "(a, 1, b)" into a map from (text, int, text) tuples to ints; writes values in their plain form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/io/Json.h"
#include "foundation/Tuple.h"

class TupleKeyConverter {
public:
    using Key = Tuple<std::string, int32_t, std::string>;
    using Map = engine::Dictionary<Key, int32_t>;

    // Every type is accepted.
    static bool CanConvert(const std::type_info& /*objectType*/) { return true; }
    // The value in its ordinary JSON form.
    template <class T>
    static void WriteJson(engine::Json& writer, const T& value) {
        writer = value;
    }
    // Members are taken in order while their names have tuple form; the first member whose name
    // lacks '(' or ')' ends the read. A tuple-form name that holds no comma is passed over. The
    // value of each key is the member's integer value. Throws std::out_of_range for a key of
    // fewer than three parts or a middle part beyond 32 bits, std::invalid_argument for a middle
    // part that is not a decimal integer, a value that is not an integer, or a document that is
    // not an object.
    static Map ReadJson(const engine::Json& reader);
    // The same from JSON text; text that is not JSON throws std::invalid_argument.
    static Map ReadJsonText(std::string_view text);
    // "(a, 1, b)" gives "a", " 1", " b": the first character and, when the text holds ')', the
    // last are dropped, and the rest is split at every comma. nullopt when the text holds no
    // comma, and when it holds no '(' (there is nothing to split then).
    static std::optional<std::vector<std::string>> ConvertTuple(std::string_view _string);
};
