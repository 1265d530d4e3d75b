// Tuples, the tuple-key converter, the serialisable vector copies and the pool parameter record.
#include "foundation/Tuple.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"
#include "foundation/GameParam.h"
#include "foundation/SerializeValues.h"
#include "foundation/TupleKeyConverter.h"

namespace {

// Equals takes any value, another tuple or a bare int alike, and answers false for a foreign type
// instead of failing. Equal tuples must give equal hash codes; nothing is asked about the hashes
// of unequal ones, because those may collide.
TEST(TupleTest, ValueEqualityAndHashes) {
    const auto a = Tuple<>::Create(std::string("gold"), 3);
    const auto b = Tuple<>::Create(std::string("gold"), 3);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.Equals(Tuple<>::Create(std::string("gold"), 4)));
    EXPECT_FALSE(a.Equals(Tuple<>::Create(std::string("gold"), 3, 0)));  // a three-item tuple never matches
    EXPECT_FALSE(a.Equals(Tuple<>::Create(std::string("gold"), int64_t{3})));  // other item types
    EXPECT_FALSE(a.Equals(42));

    const auto t3 = Tuple<>::Create(1, 2.5f, std::string("c"));
    EXPECT_TRUE(t3.Equals(Tuple<>::Create(1, 2.5f, std::string("c"))));
    EXPECT_FALSE(t3.Equals(Tuple<>::Create(1, 2.5f, std::string("d"))));
}

TEST(TupleTest, SettersMakeNewTuples) {
    const auto pair = Tuple<>::Create(1, std::string("a"));
    // The setter hands back the altered tuple and leaves pair alone, so a caller that drops the
    // result loses the change.
    const auto changed = pair.SetItem2("b");
    EXPECT_EQ(pair.Item2(), "a");
    EXPECT_EQ(changed.Item1(), 1);
    EXPECT_EQ(changed.Item2(), "b");
    EXPECT_EQ(pair.SetItem1(7).Item1(), 7);

    const auto triple = Tuple<>::Create(1, 2, 3);
    // Each setter starts from the tuple before it: (1, 2, 3) becomes (1, 2, 9), then (0, 2, 9),
    // while triple keeps its 3.
    const auto moved = triple.SetItem3(9).SetItem1(0);
    EXPECT_EQ(triple.Item3(), 3);
    EXPECT_EQ(moved.Item1(), 0);
    EXPECT_EQ(moved.Item2(), 2);
    EXPECT_EQ(moved.Item3(), 9);
}

TEST(TupleKeyConverterTest, SplitsTupleTexts) {
    const auto parts = TupleKeyConverter::ConvertTuple("(a, 1, b)");
    ASSERT_TRUE(parts.has_value());
    // The pieces keep the blanks next to the commas. Trimming shows only in ReadJsonText, where
    // "week " ends up as the key part "week".
    EXPECT_EQ(*parts, (std::vector<std::string>{"a", " 1", " b"}));
    // Without a comma there is no tuple, even between both parentheses.
    EXPECT_FALSE(TupleKeyConverter::ConvertTuple("(ab)").has_value());
    EXPECT_FALSE(TupleKeyConverter::ConvertTuple("a, b)").has_value());  // nothing to split without '('
    // The closing parenthesis isn't required; the last piece then runs to the end of the text.
    const auto open = TupleKeyConverter::ConvertTuple("(x,y");
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(*open, (std::vector<std::string>{"x", "y"}));
}

TEST(TupleKeyConverterTest, ReadsTupleKeyedMapsUntilThePlainName) {
    // Five names leave two entries. "(skip)" has no comma and so no parts, and "(late, 3, x)"
    // would split well but stands after "plain", so the order of names in the text matters.
    const auto map = TupleKeyConverter::ReadJsonText(
        R"j({"(gold, 1, day)": 5, "(gem,-2 ,week )": 7, "(skip)": 1, "plain": 3, "(late, 3, x)": 9})j");
    ASSERT_EQ(map.Count(), 2u);
    EXPECT_EQ(*map.Find(TupleKeyConverter::Key("gold", 1, "day")), 5);
    EXPECT_EQ(*map.Find(TupleKeyConverter::Key("gem", -2, "week")), 7);
    // A yes here doesn't mean that the type is a tuple-keyed map, as double passes too.
    EXPECT_TRUE(TupleKeyConverter::CanConvert(typeid(double)));

    // A key with fewer than three parts is an out_of_range error. A middle part or value that is
    // no number, a root that is no object and broken JSON all give invalid_argument.
    EXPECT_THROW(TupleKeyConverter::ReadJsonText(R"j({"(a, 1)": 1})j"), std::out_of_range);
    EXPECT_THROW(TupleKeyConverter::ReadJsonText(R"j({"(a, one, b)": 1})j"), std::invalid_argument);
    EXPECT_THROW(TupleKeyConverter::ReadJsonText(R"j({"(a, 1, b)": "x"})j"), std::invalid_argument);
    EXPECT_THROW(TupleKeyConverter::ReadJsonText("[1]"), std::invalid_argument);
    EXPECT_THROW(TupleKeyConverter::ReadJsonText("{"), std::invalid_argument);

    engine::Json written;
    // The value is written as a bare number, without a tuple key around it.
    TupleKeyConverter::WriteJson(written, 12);
    EXPECT_EQ(written, engine::Json(12));
}

TEST(SerializeValuesTest, ConvertBothWaysAndRoundTripJson) {
    // Two components are stored, so z is dropped on the way in and comes back as 0. Both lines
    // rely on implicit conversion; an explicit constructor or operator would stop them compiling.
    const SerializeVector2 fromThree = glm::vec3(1, 2, 3);
    const glm::vec3 back = fromThree;
    EXPECT_EQ(back, glm::vec3(1, 2, 0));
    EXPECT_EQ(static_cast<glm::vec2>(SerializeVector2(glm::vec2(4, 5))), glm::vec2(4, 5));
    EXPECT_EQ(static_cast<glm::ivec2>(SerializeVector2Int(glm::ivec2(-1, 6))), glm::ivec2(-1, 6));
    EXPECT_EQ(static_cast<glm::vec3>(SerializeVector3(glm::vec3(1, 2, 3))), glm::vec3(1, 2, 3));
    EXPECT_EQ(static_cast<glm::ivec3>(SerializeVector3Int(glm::ivec3(7, 8, 9))), glm::ivec3(7, 8, 9));
    const RangeInt range = SerializeRengeInt(RangeInt{3, 4});
    EXPECT_EQ(range.start, 3);
    // End is start plus length, 3 + 4 = 7, which is one past the last number in the range.
    EXPECT_EQ(range.End(), 7);

    // The names and their order are part of the written form, so "langth" has to stay spelled this
    // way for the text to match.
    EXPECT_EQ(engine::ToJsonText(SerializeRengeInt(RangeInt{3, 4})), R"({"start":3,"langth":4})");
    EXPECT_EQ(engine::ToJsonText(SerializeVector3(glm::vec3(1, 2.5f, 0))), R"({"x":1.0,"y":2.5,"z":0.0})");
    const auto read = engine::ReadJsonText<SerializeVector3Int>(R"({"x":1,"y":-2,"z":3})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(static_cast<glm::ivec3>(*read), glm::ivec3(1, -2, 3));
}

TEST(GameParamTest, LifeTimeRecordKeepsTheId) {
    GameParamLifeTime param;
    param.id = "coin";
    param.SetLifeTime(2.5f);
    // Reading through the base shows that the derived record uses the inherited id and doesn't
    // hide it behind a field of its own.
    const GameParam& base = param;
    EXPECT_EQ(base.id, "coin");
    EXPECT_EQ(param.LifeTime(), 2.5f);
}

}  // namespace
