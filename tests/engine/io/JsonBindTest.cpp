// Binding of table rows and saved records to JSON: lenient reads, reported errors, exact output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/io/Json.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"

namespace bindtest {

// The numbers are part of the JSON form: a field of this type is written as its number, so Monster
// becomes 2. Changing a value changes what saved text means.
enum class Kind { None = 0, Trap = 1, Monster = 2 };
// These names are used when a value is read from text and when it serves as a dictionary key.
// Reading ignores case, so "trap" gives Trap.
DEEPVAULT_ENUM_NAMES(Kind, None, Trap, Monster)

struct Row {
    std::string id;
    // Defaults other than zero let the tests tell a field that kept its default from one that was
    // reset to zero.
    int32_t count = 1;
    float ratio = 0.5f;
    Kind kind = Kind::None;
    std::vector<std::string> tags;
    engine::Dictionary<Kind, int32_t> stats;
    uint64_t progress = 0;
    // The order of this list is the order of the keys in the output, and the write tests compare
    // that text exactly.
    DEEPVAULT_JSON_FIELDS(id, count, ratio, kind, tags, stats, progress)
};

// Rows are keyed by their id, which gives error pointers such as "/data/r1/count": the field, the
// row key, then the column.
struct Table {
    std::string version;
    engine::Dictionary<std::string, Row> data;
    DEEPVAULT_JSON_FIELDS(version, data)
};

struct Hooked {
    int32_t value = 0;
    std::vector<int32_t> written;
    // The write hook is const because writing takes a const object, so its counter has to be
    // mutable.
    mutable int writes = 0;
    int reads = 0;
    void BeforeJsonWrite() const { ++writes; }
    void AfterJsonRead() { ++reads; }
    // Just value is bound. The counters stay out of the JSON, so they change through the hooks
    // alone.
    DEEPVAULT_JSON_FIELDS(value)
};

// An empty optional is written as null or left out, depending on the write options, and a null
// read into one empties it. The plain string between them shows that ordinary fields are not
// affected.
struct WithNulls {
    std::optional<int32_t> level;
    std::string name = "n";
    std::optional<std::string> note;
    DEEPVAULT_JSON_FIELDS(level, name, note)
};

struct Base {
    int32_t a = 1;
    DEEPVAULT_JSON_FIELDS(a)
};
struct Derived : Base {
    int32_t b = 2;
    // The fields of the base are visited before the own ones, so a default object is written as
    // {"a":1,"b":2}.
    DEEPVAULT_JSON_FIELDS_AFTER_BASE(Base, b)
};

struct Renamed {
    int32_t internal = 4;
    template <class Self, class Visitor>
    static void JsonFieldsOf(Self& self, Visitor& visit) {
        // A hand-written visit can give a member another key. Here "shown" stands for internal in
        // both directions, and a key "internal" in the text is just an unknown key.
        visit("shown", self.internal);
    }
};

// A vector type of a library, bound through a codec as [x, y].
struct Vec2 {
    float x = 0;
    float y = 0;
};

struct Placed {
    std::string id;
    Vec2 at;
    std::vector<Vec2> path;
    DEEPVAULT_JSON_FIELDS(id, at, path)
};

// A visit that names something outside the object: the text path must not use offsets for it.
struct Outside {
    int32_t own = 0;
    // A static member has a fixed address of its own, so its distance from one Row-like object
    // means nothing for the next. It also keeps the last value read after the object is gone.
    static inline int32_t shared = 0;
    template <class Self, class Visitor>
    static void JsonFieldsOf(Self& self, Visitor& visit) {
        visit("own", self.own);
        visit("shared", shared);
    }
};

}  // namespace bindtest

template <>
struct engine::JsonCodec<bindtest::Vec2> {
    static void Read(JsonReader& reader, const Json& json, bindtest::Vec2& out) {
        // The order of the checks matters: the elements may be looked at only once the value is
        // known to be a list of exactly two. Both are checked before either is stored, so a bad
        // value leaves out unchanged.
        if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) {
            // The codec gives just the message. The reader adds the place it has reached, as in
            // "/path/1: expected [x, y]".
            reader.Fail("expected [x, y]");
            return;
        }
        out.x = json[0].get<float>();
        out.y = json[1].get<float>();
    }
    static Json Write(const JsonWriter& writer, const bindtest::Vec2& value) {
        // Each part goes through the writer, so it gets the same float form as a bound field: 2
        // comes out as 2.0.
        return Json::array({writer.Write(value.x), writer.Write(value.y)});
    }
};

namespace {

using bindtest::Kind;
using bindtest::Row;
using bindtest::Table;
using engine::Json;

// One row text and its expected outcome. A case has either an error pointer or a clean read, and
// check is used for the clean read alone, so error cases pass nullptr.
struct BadRowCase {
    const char* name;
    const char* row;                        // the JSON of row "r1"
    const char* errorAt;                    // pointer of the one expected error, or "" for a clean read
    std::function<void(const Row&)> check;  // run after a clean read
};

class JsonBadRows : public ::testing::TestWithParam<BadRowCase> {};

// Both reading paths, the document one and the text one, give the same outcome for every row.
TEST_P(JsonBadRows, ReadsOrReportsThePointer) {
    const BadRowCase& c = GetParam();
    // The row text is pasted in unquoted, so it can be any JSON value: "5" gives "r1":5 and "null"
    // gives a null row. The good row r0 is there to show that a fault in r1 does not spoil its
    // neighbour.
    std::string text = std::string(R"({"version":"1","data":{"r0":{"id":"r0"},"r1":)") + c.row + "}}";
    std::optional<Json> json = engine::ParseJson(text);
    // The cases are about values of the wrong kind, not broken syntax. A typing slip in a case
    // stops here instead of looking like a reader error.
    ASSERT_TRUE(json) << text;
    for (bool fromText : {false, true}) {
        SCOPED_TRACE(fromText ? "text path" : "document path");
        // A new table and reader for each path keep values and errors of the first pass from
        // hiding a difference in the second.
        Table table;
        engine::JsonReader reader;
        bool ok = fromText ? reader.ReadText(text, table) == engine::JsonReader::TextOutcome::Ok
                           : reader.Read(*json, table);
        if (std::string(c.errorAt).empty()) {
            ASSERT_TRUE(ok) << reader.ErrorText();
            ASSERT_TRUE(table.data.Contains("r1"));
            // check is empty when a case needs no more than a clean read, and calling an empty
            // std::function would throw.
            if (c.check) c.check(table.data.At("r1"));
        } else {
            EXPECT_FALSE(ok);
            // This has to be an ASSERT, since the next line indexes the first error. Exactly one
            // is expected: a bad element such as /data/r1/tags/1 must not also be reported for the
            // list around it.
            ASSERT_EQ(reader.Errors().size(), 1u) << reader.ErrorText();
            EXPECT_EQ(reader.Errors()[0].pointer, c.errorAt) << reader.ErrorText();
            // The rest of the table was still read.
            EXPECT_TRUE(table.data.Contains("r0"));
            EXPECT_EQ(table.version, "1");
        }
    }
}

// Each case name becomes part of a test name, so it must be unique and made of letters, digits and
// underscores. The number cases sit at the borders: 2147483648 is one more than an int32_t holds,
// 3.0 is accepted as whole while 1.5 is not, and the enum keeps an unnamed number such as 7 but
// refuses an unnamed word.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonBadRows,
    ::testing::ValuesIn(std::vector<BadRowCase>{
        {"complete",
         R"({"id":"r1","count":3,"ratio":0.25,"kind":1,"tags":["a"],"stats":{"Trap":4},"progress":9})", "",
         [](const Row& r) {
             EXPECT_EQ(r.id, "r1");
             EXPECT_EQ(r.count, 3);
             EXPECT_FLOAT_EQ(r.ratio, 0.25f);
             // The same member is given in two ways here: by number as the field's value and by
             // name as a key of stats.
             EXPECT_EQ(r.kind, Kind::Trap);
             EXPECT_EQ(r.tags, std::vector<std::string>{"a"});
             EXPECT_EQ(r.stats.At(Kind::Trap), 4);
             EXPECT_EQ(r.progress, 9u);
         }},
        {"missing_column_keeps_default", R"({"id":"r1"})", "",
         [](const Row& r) {
             EXPECT_EQ(r.count, 1);
             EXPECT_FLOAT_EQ(r.ratio, 0.5f);
         }},
        {"extra_column_ignored", R"({"id":"r1","unknownColumn":[1,2],"count":2})", "",
         [](const Row& r) { EXPECT_EQ(r.count, 2); }},
        {"enum_by_name", R"({"kind":"Monster"})", "", [](const Row& r) { EXPECT_EQ(r.kind, Kind::Monster); }},
        {"enum_by_name_other_case", R"({"kind":"trap"})", "",
         [](const Row& r) { EXPECT_EQ(r.kind, Kind::Trap); }},
        {"enum_by_number_text", R"({"kind":"2"})", "",
         [](const Row& r) { EXPECT_EQ(r.kind, Kind::Monster); }},
        {"enum_number_outside_members_kept", R"({"kind":7})", "",
         [](const Row& r) { EXPECT_EQ(static_cast<int>(r.kind), 7); }},
        {"enum_by_unknown_name", R"({"kind":"Dragon"})", "/data/r1/kind", nullptr},
        {"enum_as_truth_value", R"({"kind":true})", "/data/r1/kind", nullptr},
        {"null_for_number", R"({"count":null})", "/data/r1/count", nullptr},
        {"null_for_text_reads_empty", R"({"id":null})", "", [](const Row& r) { EXPECT_EQ(r.id, ""); }},
        {"null_for_list_reads_empty", R"({"tags":null})", "",
         [](const Row& r) { EXPECT_TRUE(r.tags.empty()); }},
        {"null_row_reads_default", "null", "", [](const Row& r) { EXPECT_EQ(r.count, 1); }},
        {"string_for_number", R"({"count":"5"})", "/data/r1/count", nullptr},
        {"number_for_string", R"({"id":5})", "/data/r1/id", nullptr},
        {"fraction_for_whole_number", R"({"count":1.5})", "/data/r1/count", nullptr},
        {"whole_float_for_whole_number", R"({"count":3.0})", "", [](const Row& r) { EXPECT_EQ(r.count, 3); }},
        {"int32_overflow", R"({"count":2147483648})", "/data/r1/count", nullptr},
        {"negative_for_unsigned", R"({"progress":-1})", "/data/r1/progress", nullptr},
        {"float_overflow", R"({"ratio":1e300})", "/data/r1/ratio", nullptr},
        {"bad_list_element", R"({"tags":["a",2,"c"]})", "/data/r1/tags/1", nullptr},
        {"enum_key_by_unknown_name", R"({"stats":{"Trap":1,"Nope":2}})", "/data/r1/stats/Nope", nullptr},
        {"enum_key_by_number_text", R"({"stats":{"2":5}})", "",
         [](const Row& r) { EXPECT_EQ(r.stats.At(Kind::Monster), 5); }},
        {"row_not_an_object", "5", "/data/r1", nullptr},
        {"list_for_object", R"({"stats":[1]})", "/data/r1/stats", nullptr},
    }),
    [](const ::testing::TestParamInfo<BadRowCase>& info) { return std::string(info.param.name); });

// In a pointer "~" is written "~0" and "/" is written "~1", so that a key cannot be taken for two
// steps. The key "a/b~c" therefore appears as "a~1b~0c".
TEST(JsonRead, PointerEscapesKeysAndCollectsEveryError) {
    Table table;
    engine::JsonReader reader;
    std::optional<Json> json =
        engine::ParseJson(R"({"data":{"a/b~c":{"count":"x","kind":"Q"},"ok":{"count":2}}})");
    ASSERT_TRUE(json);
    EXPECT_FALSE(reader.Read(*json, table));
    ASSERT_EQ(reader.Errors().size(), 2u);
    EXPECT_EQ(reader.Errors()[0].pointer, "/data/a~1b~0c/count");
    EXPECT_EQ(reader.Errors()[1].pointer, "/data/a~1b~0c/kind");
    EXPECT_NE(reader.ErrorText().find("/data/a~1b~0c/kind: \"Q\" names no member"), std::string::npos)
        << reader.ErrorText();
    // Two errors in the first row do not stop the read, so the row after it still has its values.
    EXPECT_EQ(table.data.At("ok").count, 2);
}

TEST(JsonRead, TopLevelNotAnObjectFailsAtTheRoot) {
    std::string error;
    // A fault at the top has an empty path, which the error text shows as "(root)".
    EXPECT_FALSE(engine::ReadJsonText<Table>("[1,2]", &error));
    EXPECT_EQ(error, "(root): expected an object, found a list");
    // Text that ends too early is a syntax error, which is reported by byte position rather than
    // by pointer.
    EXPECT_FALSE(engine::ReadJsonText<Table>("{\"data\": ", &error));
    EXPECT_NE(error.find("not valid JSON at byte"), std::string::npos) << error;
}

TEST(JsonRead, TextPathResolvesRepeatedKeysLikeTheDocument) {
    // The last value of a repeated key wins, also when an earlier one was wrong.
    for (const char* text : {R"({"id":"a","count":"bad","count":4})", R"({"count":2,"count":4,"id":"a"})",
                             R"({"stats":{"Trap":1,"trap":2},"count":4,"id":"a"})"}) {
        // In the third text the keys "Trap" and "trap" differ as text but name the same enum
        // member. That must not fail the read either.
        SCOPED_TRACE(text);
        std::string error;
        std::optional<Row> row = engine::ReadJsonText<Row>(text, &error);
        ASSERT_TRUE(row) << error;
        EXPECT_EQ(row->count, 4);
        EXPECT_EQ(row->id, "a");
    }
    engine::JsonReader reader;
    Row row;
    // ReadText by itself does not settle a repeated key; it returns RepeatedKey, which is neither
    // Ok nor NotJson. A caller that uses it directly has to handle that outcome, while
    // ReadJsonText above delivers the last value.
    EXPECT_EQ(reader.ReadText(R"({"count":2,"count":4})", row), engine::JsonReader::TextOutcome::RepeatedKey);
}

// Both parsers must agree on what is JSON. The list has cut-off and trailing text, a leading zero,
// a number too large for a double, an overlong UTF-8 sequence, half a surrogate pair, an
// incomplete byte order mark and single quotes.
TEST(JsonRead, TextPathRefusesWhatTheDocumentParserRefuses) {
    for (const char* text :
         {"", "{", R"({"id":"a",})", R"({"id":"a"} x)", R"({"count":01})", R"({"count":1e400})",
          "{\"id\":\"\xC0\xAF\"}", R"({"id":"\ud800"})", "\xEF\xBB{}", R"({"id":'a'})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::ParseJson(text));
        Row row;
        engine::JsonReader reader;
        EXPECT_EQ(reader.ReadText(text, row), engine::JsonReader::TextOutcome::NotJson);
        // A syntax error is reported once, with no further errors about fields that could not be
        // read.
        ASSERT_EQ(reader.Errors().size(), 1u);
        EXPECT_NE(reader.Errors()[0].message.find("not valid JSON at byte"), std::string::npos);
    }
    // A byte order mark, escapes and deep but allowed nesting are fine.
    std::optional<Row> row = engine::ReadJsonText<Row>("\xEF\xBB\xBF{\"id\":\"a\\u00e9\\ud83d\\ude00\\n\"}");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id, "a\xC3\xA9\xF0\x9F\x98\x80\n");
}

TEST(JsonRead, ValidatorNotesUnknownAndMissingKeys) {
    const char* text = R"({"id":"x","count":1,"ratio":1,"kind":0,"tags":[],"stats":{},"extra":1})";
    for (bool fromText : {false, true}) {
        SCOPED_TRACE(fromText ? "text path" : "document path");
        // Both options are switched on here. Notes are kept apart from errors, so the read still
        // succeeds although the text lacks progress and has a key too many.
        engine::JsonReader reader(engine::JsonReadOptions{true, true});
        Row row;
        ASSERT_TRUE(fromText ? reader.ReadText(text, row) == engine::JsonReader::TextOutcome::Ok
                             : reader.Read(Json::parse(text), row));
        // The missing key is noted before the unknown one on both paths, so the order does not
        // depend on how the text was read.
        ASSERT_EQ(reader.Notes().size(), 2u);
        EXPECT_EQ(reader.Notes()[0].pointer, "/progress");
        EXPECT_EQ(reader.Notes()[1].pointer, "/extra");
    }
}

TEST(JsonRead, CodecsAndOutsideVisitsOnBothPaths) {
    const char* text = R"({"id":"p","at":[1.5,2],"path":[[0,0],[3,4]]})";
    // The 2 in "at" has no fraction in the text, but is_number accepts it. It is written back as
    // 2.0 because the member is a float.
    std::optional<bindtest::Placed> placed = engine::ReadJsonText<bindtest::Placed>(text);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->at.x, 1.5f);
    EXPECT_EQ(placed->path.at(1).y, 4.0f);
    EXPECT_EQ(engine::ToJsonText(*placed), R"({"id":"p","at":[1.5,2.0],"path":[[0.0,0.0],[3.0,4.0]]})");
    std::string error;
    EXPECT_FALSE(engine::ReadJsonText<bindtest::Placed>(R"({"at":[1],"path":[[0,0],{}]})", &error));
    // Errors from several codec fields are joined with "; ". The first element of path is good and
    // the second is not, so the pointer ends in the index 1.
    EXPECT_EQ(error, "/at: expected [x, y]; /path/1: expected [x, y]");

    std::optional<bindtest::Outside> outside =
        engine::ReadJsonText<bindtest::Outside>(R"({"own":1,"shared":7})");
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->own, 1);
    // The visit stored into the static member itself, which started at 0. An address worked out
    // from the object would have missed it.
    EXPECT_EQ(bindtest::Outside::shared, 7);
}

TEST(JsonRead, HooksRunAfterACleanReadOnly) {
    bindtest::Hooked good;
    EXPECT_TRUE(engine::ReadJson(Json::parse(R"({"value":3})"), good));
    EXPECT_EQ(good.reads, 1);
    bindtest::Hooked bad;
    // The number is given as a string, which is an error, so the hook is skipped. A hook may
    // therefore count on fields that were read without errors.
    EXPECT_FALSE(engine::ReadJson(Json::parse(R"({"value":"3"})"), bad));
    EXPECT_EQ(bad.reads, 0);
    std::optional<bindtest::Hooked> fromText = engine::ReadJsonText<bindtest::Hooked>(R"({"value":3})");
    ASSERT_TRUE(fromText);
    // The count is taken on the returned object, so the hook's effect must survive the return, and
    // it must have run just once.
    EXPECT_EQ(fromText->reads, 1);
}

TEST(JsonUnsigned64, RoundTripsNearTheTopExactly) {
    // From 2^53 on a double can no longer hold each whole number: 2^53 + 1, 9007199254740993,
    // would turn into 9007199254740992. The values around INT64_MAX catch a detour through a
    // signed type.
    for (uint64_t value : {uint64_t{0}, uint64_t{1} << 53, (uint64_t{1} << 53) + 1, uint64_t{INT64_MAX},
                           uint64_t{INT64_MAX} + 1, std::numeric_limits<uint64_t>::max() - 1,
                           std::numeric_limits<uint64_t>::max()}) {
        SCOPED_TRACE(value);
        Row row;
        row.progress = value;
        std::string text = engine::ToJsonText(row);
        // The digits are checked in the text as well, because a write and a read that were wrong
        // in the same way could still agree.
        EXPECT_NE(text.find("\"progress\":" + std::to_string(value)), std::string::npos) << text;
        std::optional<Row> back = engine::ReadJsonText<Row>(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->progress, value);
    }
    // One past the top and below zero are errors, not wrapped values.
    std::string error;
    // This number is 2^64, one more than the largest uint64_t. Wrapped, it would read as 0 and
    // look like a valid value.
    EXPECT_FALSE(engine::ReadJsonText<Row>(R"({"progress":18446744073709551616})", &error));
    EXPECT_EQ(error, "/progress: number out of range");
    EXPECT_FALSE(engine::ReadJsonText<Row>(R"({"progress":-1})"));
}

TEST(JsonWrite, DeclarationOrderEnumsAsNumbersNamesAsKeys) {
    Row row;
    row.id = "c01";
    row.count = -2;
    row.ratio = 0.1f;
    row.kind = Kind::Monster;
    row.tags = {"x", "y"};
    // Monster is set before Trap, against the order of their numbers, so the output shows that
    // keys keep the order of insertion.
    row.stats.Set(Kind::Monster, 3);
    row.stats.Set(Kind::Trap, 1);
    // The value 9 has no name, so its key is written as the number text "9". Reading takes that
    // form back, which the round trip below depends on.
    row.stats.Set(static_cast<Kind>(9), 2);
    row.progress = 5;
    EXPECT_EQ(
        engine::ToJsonText(row),
        R"({"id":"c01","count":-2,"ratio":0.1,"kind":2,"tags":["x","y"],"stats":{"Monster":3,"Trap":1,"9":2},"progress":5})");
    // And it reads back to the same text.
    std::optional<Row> back = engine::ReadJsonText<Row>(engine::ToJsonText(row));
    ASSERT_TRUE(back);
    EXPECT_EQ(engine::ToJsonText(*back), engine::ToJsonText(row));
}

TEST(JsonWrite, IndentedOutputOfAMapMatchesTheSavedForm) {
    engine::Dictionary<std::string, int32_t> map;
    // The 2 is the indent width. An empty map stays "{}" on one line, and the empty list below
    // likewise stays "[]".
    EXPECT_EQ(engine::ToJsonText(map, {2}), "{}");
    map.Set("k", 1);
    EXPECT_EQ(engine::ToJsonText(map, {2}), "{\n  \"k\": 1\n}");
    engine::Dictionary<std::string, std::vector<int32_t>> nested;
    nested.Set("a", {1, 2});
    nested.Set("b", {});
    EXPECT_EQ(engine::ToJsonText(nested, {2}), "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": []\n}");
}

TEST(JsonWrite, NullsWrittenOrLeftOut) {
    bindtest::WithNulls value;
    value.note = "x";
    EXPECT_EQ(engine::ToJsonText(value), R"({"level":null,"name":"n","note":"x"})");
    // The -1 keeps the output on one line and false leaves out null members. Just level
    // disappears, since note has a value.
    EXPECT_EQ(engine::ToJsonText(value, {-1, false}), R"({"name":"n","note":"x"})");
    std::optional<bindtest::WithNulls> back =
        engine::ReadJsonText<bindtest::WithNulls>(R"({"level":4,"note":null})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 4);
    // The null was read as an empty optional and not as an empty string, which would have counted
    // as a value.
    EXPECT_FALSE(back->note.has_value());
}

TEST(JsonWrite, BaseFieldsRenamedFieldsAndWriteHook) {
    EXPECT_EQ(engine::ToJsonText(bindtest::Derived{}), R"({"a":1,"b":2})");
    EXPECT_EQ(engine::ToJsonText(bindtest::Renamed{}), R"({"shown":4})");
    std::optional<bindtest::Renamed> renamed =
        engine::ReadJsonText<bindtest::Renamed>(R"({"shown":9,"internal":1})");
    ASSERT_TRUE(renamed);
    // The value comes from "shown". The text also holds "internal":1, which would win here if the
    // member's own name were still accepted.
    EXPECT_EQ(renamed->internal, 9);
    bindtest::Hooked hooked;
    (void)engine::ToJsonText(hooked);
    // One write runs the hook once, so the text must be made in a single pass over the object.
    EXPECT_EQ(hooked.writes, 1);
}

TEST(JsonWrite, FloatsPrintShortestDoublesPrintFull) {
    struct Case {
        float value;
        const char* text;
    };
    // As a double, 0.1f is about 0.10000000149, so a float needs its own shortest form to print as
    // 0.1. Whole values keep ".0" and negative zero keeps its sign.
    for (const Case& c : {Case{0.1f, "0.1"}, Case{4.5f, "4.5"}, Case{1.0f / 3.0f, "0.33333334"},
                          Case{100.0f, "100.0"}, Case{-0.0f, "-0.0"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::DumpJson(engine::ToJson(c.value)), c.text);
    }
    EXPECT_EQ(engine::DumpJson(engine::ToJson(0.1)), "0.1");
    // Numbers JSON cannot hold still round-trip instead of turning into null.
    for (double value : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        Row row;
        row.ratio = static_cast<float>(value);
        std::string text = engine::ToJsonText(row);
        std::optional<Row> back = engine::ReadJsonText<Row>(text);
        ASSERT_TRUE(back) << text;
        // The texts are compared rather than the numbers, because NaN is not equal to itself.
        EXPECT_EQ(engine::ToJsonText(*back), text);
        EXPECT_TRUE(engine::ReadJson(Json::parse(text), *back)) << text;
    }
    // Whatever form the special values take in the text, an ordinary number in quotes is still
    // refused for a float field.
    EXPECT_FALSE(engine::ReadJsonText<Row>(R"({"ratio":"1.5"})"));
    // The sum is not the double nearest to 0.3, and it takes 17 digits to read back as the same
    // value.
    EXPECT_EQ(engine::DumpJson(engine::ToJson(0.1 + 0.2)), "0.30000000000000004");
}

TEST(JsonWrite, DictionaryOrderAfterRemovalShowsInTheText) {
    engine::Dictionary<std::string, int32_t> map;
    map.Set("a", 1);
    map.Set("b", 2);
    map.Set("c", 3);
    // Removing "a" frees the first place and the next new key takes it, so "d" comes out before
    // "b" and "c". Saved text depends on this order, so a dictionary that appended instead would
    // change it.
    map.Remove("a");
    map.Set("d", 4);
    EXPECT_EQ(engine::ToJsonText(map), R"({"d":4,"b":2,"c":3})");
}

}  // namespace
