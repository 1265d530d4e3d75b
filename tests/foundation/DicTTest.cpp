// Keyed collections: defaults that are or are not stored, numeric collections, bulk operations,
// walk order after removals, changes during a walk, and the exact JSON text.
#include "foundation/DicT.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/DicInt.h"
#include "foundation/DicLong.h"
#include "foundation/DicObj.h"

namespace {

// Returns the keys in walk order, so the expectations built on it fail on a wrong order too.
template <class Map>
std::vector<std::string> KeysOf(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

TEST(DicTTest, GetNeverStoresAndGetAddStoresTheDefault) {
    DicT<std::string> names;
    EXPECT_EQ(names.Get("missing"), "");
    EXPECT_EQ(names.Count(), 0u);
    // The function builds the fallback from the key, and the result is handed back without being
    // stored; the count stays 0.
    EXPECT_EQ(names.Get("missing", [](const std::string& key) { return key + "!"; }), "missing!");
    EXPECT_EQ(names.Count(), 0u);
    names.GetAdd("missing") += "x";  // the stored value itself
    EXPECT_EQ(names.Get("missing"), "x");
    // The same kind of function given to GetAdd does leave its result in the collection, which
    // brings the count to 2.
    EXPECT_EQ(names.GetAdd("made", [](const std::string& key) { return key + "?"; }), "made?");
    EXPECT_EQ(names.Count(), 2u);
    EXPECT_EQ(names.Set("made", "set"), "set");
    names.RemoveSafe("made");
    // Removing a key that is already gone is allowed and does nothing.
    names.RemoveSafe("made");
    EXPECT_EQ(KeysOf(names), (std::vector<std::string>{"missing"}));
}

// A collection whose missing keys read as a fresh record, as the ticket part makes them.
struct Ticket {
    std::string id;
    int count = 0;
};
class TicketDic : public DicT<Ticket> {
public:
    // Get and GetAdd both take their missing value from this override. The key goes into the
    // record, so each default differs by key.
    Ticket GetDefault(const std::string& key) const override { return Ticket{key, 1}; }
};

TEST(DicTTest, AnOverriddenDefaultIsWhatGetReturnsAndGetAddStores) {
    TicketDic tickets;
    EXPECT_EQ(tickets.Get("daily").id, "daily");
    EXPECT_FALSE(tickets.Contains("daily"));
    // The Get calls above stored nothing, so this starts from a fresh default: 1 + 2 = 3.
    tickets.GetAdd("daily").count += 2;
    EXPECT_EQ(tickets.Get("daily").count, 3);
}

// Freed places are reused last in, first out, and a new key goes to the end only when no freed
// place is left. Saved text and displays built from a walk depend on this order.
TEST(DicTTest, WalkOrderAfterRemovalsRefillsTheLatestFreedPlaceFirst) {
    struct Step {
        char op;  // '+' set, '-' remove, 'c' clear
        const char* key;
    };
    struct Script {
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // In the third script b frees the second place and d the fourth; e takes the fourth because it
    // was freed last, then f takes the second, giving a, f, c, e. In the fourth, setting b again
    // only overwrites it, so the place of a waits for c. In the last, Clear also forgets the freed
    // places, and z and y follow in plain insertion order.
    const Script scripts[] = {
        {{{'+', "a"}, {'+', "b"}, {'+', "c"}}, {"a", "b", "c"}},
        {{{'+', "a"}, {'+', "b"}, {'+', "c"}, {'-', "b"}, {'+', "d"}}, {"a", "d", "c"}},
        {{{'+', "a"}, {'+', "b"}, {'+', "c"}, {'+', "d"}, {'-', "b"}, {'-', "d"}, {'+', "e"}, {'+', "f"}},
         {"a", "f", "c", "e"}},
        {{{'+', "a"}, {'+', "b"}, {'-', "a"}, {'+', "b"}, {'+', "c"}}, {"c", "b"}},
        {{{'+', "a"}, {'+', "b"}, {'-', "a"}, {'c', ""}, {'+', "z"}, {'+', "y"}}, {"z", "y"}},
    };
    for (size_t i = 0; i < std::size(scripts); ++i) {
        SCOPED_TRACE("script " + std::to_string(i));
        DicInt map;
        int value = 0;
        for (const Step& step : scripts[i].steps) {
            if (step.op == '+') map.Set(step.key, ++value);
            if (step.op == '-') map.RemoveSafe(step.key);
            if (step.op == 'c') map.Clear();
        }
        EXPECT_EQ(KeysOf(map), scripts[i].expected);
        // Every walk of the collection follows the same order.
        std::vector<std::string> walked;
        map.ForEach([&](const std::string& key, int) { walked.push_back(key); });
        EXPECT_EQ(walked, scripts[i].expected);
        // Places freed by a removal must show up neither in the JSON nor in Count, and copying
        // must not bring them back.
        EXPECT_EQ(DicInt(map).ToJson().size(), map.Count());
    }
}

TEST(DicTTest, ToStringIsIndentedJsonInWalkOrder) {
    DicInt empty;
    EXPECT_EQ(empty.ToString(), "{}");

    DicInt one;
    one.Set("k", 1);
    EXPECT_EQ(one.ToString(), "{\n  \"k\": 1\n}");

    DicT<DicInt> nested;
    // The first GetAdd creates the inner collection and the second finds it again, so both numbers
    // land in one object. The bare GetAdd for a stores an empty one, printed as {} on a single
    // line even when nested.
    nested.GetAdd("b").Set("y", 2);
    nested.GetAdd("b").Set("x", -1);
    nested.GetAdd("a");
    DicT<std::string> texts;
    texts.Set("q", "say \"hi\"");
    texts.Set("none", "");
    EXPECT_EQ(nested.ToString(),
              "{\n"
              "  \"b\": {\n"
              "    \"y\": 2,\n"
              "    \"x\": -1\n"
              "  },\n"
              "  \"a\": {}\n"
              "}");
    EXPECT_EQ(texts.ToString(), "{\n  \"q\": \"say \\\"hi\\\"\",\n  \"none\": \"\"\n}");

    DicT<std::shared_ptr<int>> pointers;
    // A null pointer is still an entry: it is written as null instead of being left out, while a
    // held pointer is written as the value it points to.
    pointers.Set("missing", nullptr);
    pointers.Set("held", std::make_shared<int>(7));
    DicT<bool> flags;
    flags.Set("on", true);
    EXPECT_EQ(pointers.ToString(), "{\n  \"missing\": null,\n  \"held\": 7\n}");
    EXPECT_EQ(flags.ToString(), "{\n  \"on\": true\n}");
}

TEST(DicTTest, ReadJsonKeepsTextOrderAndTheLastOfRepeatedNames) {
    DicInt counts;
    // The second b overwrites the value but keeps the place of the first, so the order is b, a and
    // the value is 3.
    counts.ReadJson(*engine::ParseJson(R"({"b": 1, "a": 2, "b": 3})"));
    EXPECT_EQ(KeysOf(counts), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(counts.Get("b"), 3);

    DicInt untouched;
    untouched.Set("kept", 1);
    // The valid "a" comes before the bad "b", yet neither it nor the loss of "kept" shows
    // afterwards: a failed read leaves the old content whole. An array is refused in the same way.
    EXPECT_THROW(untouched.ReadJson(*engine::ParseJson(R"({"a": 1, "b": "text"})")), std::exception);
    EXPECT_THROW(untouched.ReadJson(*engine::ParseJson("[1, 2]")), std::invalid_argument);
    EXPECT_EQ(KeysOf(untouched), (std::vector<std::string>{"kept"}));

    // Round trip through nlohmann conversions, nested.
    DicT<DicInt> nested;
    nested.GetAdd("stage").Set("kill", 4);
    const engine::Json json = nested;
    const auto back = json.get<DicT<DicInt>>();
    // Comparing the printed text checks values and walk order together, at both levels.
    EXPECT_EQ(back.ToString(), nested.ToString());
}

TEST(DicTTest, ArgumentListConstructor) {
    // After the DicArgs tag the arguments are taken in pairs of key and value. The final "c" has
    // no value and is dropped without an error.
    DicInt pairs(DicArgs, "a", 1, "b", 2, "c");
    EXPECT_EQ(KeysOf(pairs), (std::vector<std::string>{"a", "b"}));
    // Set would overwrite the first value, but this constructor refuses a repeated key.
    EXPECT_THROW(DicInt(DicArgs, "a", 1, "a", 2), std::invalid_argument);
    EXPECT_THROW(DicInt(-1), std::out_of_range);
}

TEST(DicTTest, FirstAndLastFollowTheWalkAndRefuseAnEmptyCollection) {
    // First and last go by place, not by age. After a is removed, d moves into the front place and
    // becomes the first entry although it was added last, and c stays at the end.
    DicInt map;
    EXPECT_THROW(map.GetFirst(), std::logic_error);
    EXPECT_THROW(map.GetLast(), std::logic_error);
    map.Set("a", 1);
    map.Set("b", 2);
    map.Set("c", 3);
    map.RemoveSafe("a");
    map.Set("d", 4);  // takes a's place
    EXPECT_EQ(map.GetFirst(), (std::pair<std::string, int>("d", 4)));
    EXPECT_EQ(map.GetLast(), (std::pair<std::string, int>("c", 3)));
    EXPECT_EQ(DicInt::ConvStr(std::string("key")), "key");
    EXPECT_EQ(DicInt::ConvStr(12), "12");
}

TEST(DicTTest, ChangingACollectionDuringAWalkThrows) {
    DicInt map(DicArgs, "a", 1, "b", 2);
    // Removing the very entry being visited already counts as a change. Code that prunes while
    // walking must collect the keys first and remove them afterwards.
    EXPECT_THROW(map.ForEach([&](const std::string& key, int) { map.RemoveSafe(key); }),
                 engine::DictionaryChangedError);
    DicInt again(DicArgs, "a", 1, "b", 2);
    EXPECT_THROW(again.ForEach([&](const std::string&, int) { again.Set("new", 0); }),
                 engine::DictionaryChangedError);
    // A single existing key is enough: overwriting its value counts as a change, and the walk
    // notices even though no further entry follows.
    DicInt self(DicArgs, "a", 1);
    EXPECT_THROW(self.AddVals(self), engine::DictionaryChangedError);
}

TEST(DicIntTest, CountsGoBelowZeroAndOnlyPositiveValuesCount) {
    DicInt counts;
    EXPECT_EQ(counts.AddVal("k", 5), 5);
    EXPECT_EQ(counts.SubVal("k", 7), -2);
    // HasValue means present and above zero, so -2 fails it just as a missing key does.
    EXPECT_FALSE(counts.HasValue("k"));
    EXPECT_FALSE(counts.HasValue("missing"));
    // A missing key equals nothing, not even 0, although a plain Get would read it as 0.
    EXPECT_FALSE(counts.IsEqual("missing", 0));
    EXPECT_TRUE(counts.IsEqual("k", -2));
    // The fallback of 9 is only returned here; GetAdd below stores it.
    EXPECT_EQ(counts.Get("missing", 9), 9);
    EXPECT_FALSE(counts.Contains("missing"));
    EXPECT_EQ(counts.GetAdd("stored", 9), 9);
    EXPECT_TRUE(counts.Contains("stored"));

    DicInt none;
    EXPECT_FALSE(none.HasValues());
    none.Set("zero", 0);
    none.Set("negative", -3);
    EXPECT_FALSE(none.HasValues());
    none.Set("one", 1);
    EXPECT_TRUE(none.HasValues());

    DicInt wrap;
    wrap.Set("max", 2147483647);
    // Arithmetic wraps at 32 bits: the largest int plus 1 becomes the smallest. Doubling that
    // gives -4294967296, whose low 32 bits are 0.
    EXPECT_EQ(wrap.AddVal("max", 1), -2147483647 - 1);
    EXPECT_EQ(wrap.Multiply("max", 2), 0);
}

TEST(DicIntTest, BulkOperations) {
    DicInt a(DicArgs, "onlyA", 1, "both", 2);
    DicInt b(DicArgs, "both", 10, "onlyB", 5);
    DicInt res(DicArgs, "old", 99);
    // The result is emptied before it is filled, so "old" disappears. Keys of the first operand
    // come first, then those found only in the second. A key missing on one side counts as 0,
    // which is why Sub gives 0 - 5 = -5 for onlyB.
    DicInt::Add(res, a, b);
    EXPECT_EQ(KeysOf(res), (std::vector<std::string>{"onlyA", "both", "onlyB"}));
    EXPECT_EQ(res.Get("onlyA"), 1);
    EXPECT_EQ(res.Get("both"), 12);
    EXPECT_EQ(res.Get("onlyB"), 5);
    DicInt::Sub(res, a, b);
    EXPECT_EQ(res.Get("both"), -8);
    EXPECT_EQ(res.Get("onlyB"), -5);

    DicInt replaced(DicArgs, "gone", 1);
    // Set with a whole collection replaces the content; it does not merge, so "gone" is lost.
    replaced.Set(b);
    EXPECT_EQ(KeysOf(replaced), (std::vector<std::string>{"both", "onlyB"}));

    DicInt scaled(DicArgs, "x", 3, "y", -2);
    // Multiplying by 0 keeps the keys with a value of 0.
    scaled.MultiplyAll(0);
    EXPECT_EQ(KeysOf(scaled), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(scaled.Get("x"), 0);
}

TEST(DicLongTest, SixtyFourBitCounts) {
    DicLong big;
    // Five billion does not fit in 32 bits, so a narrowing anywhere on the way in or out would
    // fail here.
    EXPECT_EQ(big.AddVal("gold", 5'000'000'000), 5'000'000'000);
    EXPECT_EQ(big.SubVal("gold", 6'000'000'000), -1'000'000'000);
    EXPECT_FALSE(big.HasValue("gold"));
}

// The virtual destructor makes the type polymorphic, which C++ requires for a checked downcast
// from Shape.
struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape {
    int radius = 2;
};
struct Square : Shape {};

TEST(DicObjTest, TypedReadsSeeTheStoredObjectOrFallBack) {
    DicObj<Shape> shapes;
    shapes.Set("c", std::make_shared<Circle>());
    shapes.Set("s", std::make_shared<Square>());
    // Fallback for the typed reads. It returns null, so in the checks below a wrong type and a
    // missing key look the same to the caller.
    auto none = [] { return std::shared_ptr<Circle>(); };
    EXPECT_EQ(shapes.Get<Circle>("c", none)->radius, 2);
    // The entry exists but holds a Square, so the read falls back instead of returning a wrongly
    // typed pointer.
    EXPECT_EQ(shapes.Get<Circle>("s", none), nullptr);
    EXPECT_EQ(shapes.Get<Circle>("missing", none), nullptr);
    EXPECT_FALSE(shapes.Contains("missing"));

    auto made = shapes.GetAdd<Circle>("new", [] { return std::make_shared<Circle>(); });
    // Equal shared pointers mean the same object, so GetAdd stored what it returned and not a
    // second Circle.
    EXPECT_EQ(shapes.Get<Circle>("new", none), made);

    auto removed = shapes.GetRemove<Circle>("c", none);
    ASSERT_NE(removed, nullptr);
    EXPECT_FALSE(shapes.Contains("c"));
    // The first call took the entry out, so the second finds nothing and uses the fallback.
    EXPECT_EQ(shapes.GetRemove<Circle>("c", none), nullptr);
}

}  // namespace
