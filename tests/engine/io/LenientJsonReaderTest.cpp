// The tolerant field reads of asset files: a missing field keeps its default quietly, a field of the
// wrong kind keeps it too and warns with the place it was found.
#include "engine/io/LenientJsonReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// Both tests read from this one object. It has a field of each kind, and the tests get a wrong
// kind by asking for a field as something else, such as "text" as a number.
const Json kFields = Json::parse(R"({"number": 2.5, "whole": 7, "flag": true, "text": "hi", "none": null,
                                     "code": "#ff0000", "named": "ember", "red": "red"})");
// "red" is set to blue on purpose: if the built-in colour name were tried first, the result would
// be red and the test would notice.
const LenientJsonReader::Palette kPalette = {{"ember", Color(1, 0.5f, 0, 1)}, {"red", Color::Blue()}};

TEST(LenientJsonReader, ReadsTheRightKindAndMissingFieldsQuietly) {
    std::vector<std::string> warnings;
    // The reader puts its warnings into the caller's list, which here collects across all the
    // reads below.
    LenientJsonReader reader(&warnings);
    EXPECT_FLOAT_EQ(reader.Number(kFields, "number", 1, "here"), 2.5f);
    EXPECT_FLOAT_EQ(reader.Number(kFields, "whole", 1, "here"), 7.0f);
    EXPECT_EQ(reader.Integer(kFields, "whole", 1, "here"), 7);
    EXPECT_TRUE(reader.Flag(kFields, "flag", false, "here"));
    EXPECT_EQ(reader.Text(kFields, "text", "here"), "hi");
    EXPECT_EQ(reader.Text(kFields, "none", "here"), "") << "null is no text, and no fault";
    EXPECT_EQ(reader.ColorOf(kFields, "code", Color::White(), "here"), Color::Red());
    EXPECT_EQ(reader.ColorOf(kFields, "named", Color::White(), "here", &kPalette), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(reader.ColorOf(kFields, "red", Color::White(), "here", &kPalette), Color::Blue())
        << "the file's palette comes before the colour names";

    EXPECT_FLOAT_EQ(reader.Number(kFields, "missing", 4, "here"), 4.0f);
    EXPECT_EQ(reader.Integer(kFields, "missing", 5, "here"), 5);
    EXPECT_FALSE(reader.Flag(kFields, "missing", false, "here"));
    EXPECT_EQ(reader.Text(kFields, "missing", "here"), "");
    EXPECT_EQ(reader.ColorOf(kFields, "missing", Color::Grey(), "here"), Color::Grey());
    // One check at the end covers all the reads above, so neither the null field nor the missing
    // ones may have left a warning.
    EXPECT_EQ(warnings, std::vector<std::string>{});
}

TEST(LenientJsonReader, AWrongKindKeepsTheFallbackAndWarnsWhere) {
    struct Case {
        // Returns true when the read gave back its fallback. Each case picks a fallback that the
        // field's content could not be mistaken for.
        std::function<bool(LenientJsonReader&)> readKeepsFallback;
        std::string warning;
    };
    // The whole-number case reads 2.5: it is refused and gives 5, not cut down to 2. The flag case
    // returns the flag itself, since its fallback is true.
    const std::vector<Case> cases = {
        {[](LenientJsonReader& r) { return r.Number(kFields, "text", 3, "bone a") == 3; },
         "bone a: \"text\" is not a number"},
        {[](LenientJsonReader& r) { return r.Integer(kFields, "number", 5, "event e") == 5; },
         "event e: \"number\" is not a whole number"},
        {[](LenientJsonReader& r) { return r.Flag(kFields, "whole", true, "clip c"); },
         "clip c: \"whole\" is not true or false"},
        {[](LenientJsonReader& r) { return r.Text(kFields, "whole", "state s").empty(); },
         "state s: \"whole\" is not a text"},
        {[](LenientJsonReader& r) {
             // No palette is passed here, so "ember" is an unknown word although kPalette has it.
             return r.ColorOf(kFields, "named", Color::Grey(), "slot s") == Color::Grey();
         },
         "slot s: \"named\" is not a colour of the palette nor a colour code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        std::vector<std::string> warnings;
        LenientJsonReader reader(&warnings);
        EXPECT_TRUE(c.readKeepsFallback(reader));
        // The whole list is compared, so a second warning for the same field would fail as well.
        EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
        LenientJsonReader silent(nullptr);
        EXPECT_TRUE(c.readKeepsFallback(silent)) << "no list to warn into is no fault";
    }
}

TEST(LenientJsonReader, ValueChecksRefuseWhatNoFieldWouldTake) {
    // NaN and infinity are built as values directly, because JSON text has no number for them.
    EXPECT_FALSE(LenientJsonReader::AsNumber(Json(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_FALSE(LenientJsonReader::AsNumber(Json(std::numeric_limits<double>::infinity())));
    EXPECT_FALSE(LenientJsonReader::AsNumber(Json("1")));
    EXPECT_FALSE(LenientJsonReader::AsInteger(Json(1.5)));
    // A 1 does not count as true, just as the string "1" above does not count as a number.
    EXPECT_FALSE(LenientJsonReader::AsFlag(Json(1)));
    EXPECT_FALSE(LenientJsonReader::AsColor(Json(5)));
    EXPECT_FALSE(LenientJsonReader::AsColor(Json("ember"))) << "a palette name needs its palette";
}

}  // namespace
}  // namespace engine
