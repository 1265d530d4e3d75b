// The smaller keyed containers: the mixed-type bag Dic, DicUV, SerializedDictionary through the
// JSON writer and reader, KeyValueList and ObjectPool.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"
#include "foundation/Dic.h"
#include "foundation/DicUV.h"
#include "foundation/KeyValueList.h"
#include "foundation/ObjectPool.h"
#include "foundation/SerializedDictionary.h"

namespace KeyedContainersCases {
// Drives several small keyed containers through their public calls and checks results, order, text
// and exceptions. Reward and Buttons list their fields with DEEPVAULT_JSON_FIELDS, which lets the
// JSON reader and writer work on them: Reward is read back out of a Dic, and Buttons wraps a
// SerializedDictionary. The tests share no state, since each builds its containers locally. Within
// a test the order of steps matters, because later checks rely on keys that earlier steps stored,
// changed or removed.
struct Reward {
    std::string id;
    int32_t count = 0;
    DEEPVAULT_JSON_FIELDS(id, count)
    bool operator==(const Reward&) const = default;
};
struct Buttons {
    SerializedDictionary<std::string, int32_t> map;
    DEEPVAULT_JSON_FIELDS(map)
};
}  // namespace KeyedContainersCases

namespace {

using KeyedContainersCases::Reward;

TEST(DicTest, TypedSettersAndGetters) {
    Dic dic;
    dic.SetBool("on", true);
    // The last argument of a getter says whether to remove the key after reading. False leaves
    // "on" for the next line, true there takes it out, so HasKey then fails.
    EXPECT_EQ(dic.GetInt("on", 0, false), 1);
    EXPECT_TRUE(dic.GetBool("on", false, true));
    EXPECT_FALSE(dic.HasKey("on"));
    EXPECT_TRUE(dic.GetBool("on", true, false));  // missing: the default

    dic.SetInt("n", 7);
    dic.SetLong("l", 1LL << 40);
    dic.SetFloat("f", 2.5f);
    dic.SetString("s", "42");
    dic.Set("text", "abc");
    // The default stands in for a missing key only. A key that holds another type gives nullopt,
    // even with a default passed.
    EXPECT_EQ(dic.GetString("n", "default", false), std::nullopt);  // an int is no text
    EXPECT_EQ(dic.GetString("text", std::nullopt, false), "abc");
    EXPECT_EQ(dic.GetString("none", "default", false), "default");
    EXPECT_EQ(dic.GetLong("l", 0, false), 1LL << 40);
    EXPECT_EQ(dic.GetFloat("f", 0, false), 2.5f);
    EXPECT_EQ(dic.GetInt("f", 0, false), 2);  // rounds to even
    EXPECT_EQ(dic.GetInt("s", 0, false), 42);
    // 1LL << 40 is 1099511627776, above the int32_t limit of 2147483647, so the getter throws
    // instead of cutting the value down.
    EXPECT_THROW(dic.GetInt("l", 0, false), std::out_of_range);
    // GetLong and GetFloat do not widen a stored int, while GetInt above converts a bool, a float
    // and a numeric string.
    EXPECT_THROW(dic.GetLong("n", 0, false), std::bad_any_cast);  // an int is not a long
    EXPECT_THROW(dic.GetFloat("n", 0, false), std::bad_any_cast);

    // A failed conversion still removes the key it was asked to remove.
    EXPECT_THROW(dic.GetInt("text", 0, true), std::invalid_argument);
    EXPECT_FALSE(dic.HasKey("text"));

    EXPECT_FALSE(dic.Get("none", false).has_value());
    dic.Remove("n");
    EXPECT_FALSE(dic.HasKey("n"));
    dic.RemoveAll();
    EXPECT_FALSE(dic.HasKey("l"));
}

TEST(DicTest, GetFromJsonReadsParsedObjectsAndKeepsStoredOnes) {
    Dic dic;
    const Reward stored{"gold", 5};
    dic.Set("reward", std::any(stored));
    EXPECT_EQ(dic.GetFromJson<Reward>("reward"), stored);
    dic.Set("json", std::any(engine::Json::parse(R"({"id":"gem","count":2})")));
    EXPECT_EQ(dic.GetFromJson<Reward>("json"), (Reward{"gem", 2}));
    // The id is a number where Reward holds a string. A failed conversion gives nullopt rather
    // than an exception.
    dic.Set("bad", std::any(engine::Json::parse(R"({"id":3})")));
    EXPECT_EQ(dic.GetFromJson<Reward>("bad"), std::nullopt);
    dic.SetInt("n", 1);
    EXPECT_EQ(dic.GetFromJson<Reward>("n"), std::nullopt);
    EXPECT_EQ(dic.GetFromJson<Reward>("none"), std::nullopt);
}

// Replaces the value given for a missing key with one made from the key, so 4 gives "lv4". Both
// Get and GetAdd go through it.
struct Level : DicUV<int32_t, std::string> {
    std::string GetDefault(const int32_t& key) const override { return "lv" + std::to_string(key); }
};

TEST(DicUVTest, DefaultsOrderAndText) {
    // DicArgs marks a flat run of key, value pairs: 3 to 30, then 1 to 10. The keys do not ascend,
    // so the checks below can tell insertion order from sorted order.
    DicUV<int32_t, int32_t> dic(DicArgs, 3, 30, 1, 10);
    EXPECT_EQ(dic.Get(3), 30);
    // Get on a missing key returns the default without storing it, so Contains(9) is still false.
    EXPECT_EQ(dic.Get(9), 0);
    EXPECT_FALSE(dic.Contains(9));
    // GetAdd stores the default first and returns a reference to it, so 0 + 5 lands in the
    // container under key 9.
    dic.GetAdd(9) += 5;
    EXPECT_EQ(dic.Get(9), 5);
    std::vector<int32_t> values;
    dic.ForEachValues([&](int32_t v) { values.push_back(v); });
    EXPECT_EQ(values, (std::vector<int32_t>{30, 10, 5}));
    EXPECT_EQ(dic.ToString(), "{\n  \"3\": 30,\n  \"1\": 10,\n  \"9\": 5\n}");
    EXPECT_EQ(dic.GetFirst().first, 3);
    EXPECT_EQ(dic.GetLast().second, 5);
    // Removing a key that is absent does nothing and does not throw.
    dic.RemoveSafe(42);
    // Key 1 comes twice, and the constructor refuses it instead of overwriting. The extra
    // parentheses keep the macro from splitting the expression at its commas.
    EXPECT_THROW((DicUV<int32_t, int32_t>(DicArgs, 1, 1, 1, 2)), std::invalid_argument);

    Level levels;
    EXPECT_EQ(levels.Get(4), "lv4");
    EXPECT_EQ(levels.GetAdd(2), "lv2");
    EXPECT_TRUE(levels.Contains(2));
}

TEST(SerializedDictionaryTest, StoresThroughParallelLists) {
    KeyedContainersCases::Buttons buttons;
    buttons.map.Set("ok", 1);
    buttons.map.Set("cancel", 2);
    // Keys and values are matched by position: keyData[1] "cancel" belongs to valueData[1] 2.
    EXPECT_EQ(engine::ToJsonText(buttons), R"({"map":{"keyData":["ok","cancel"],"valueData":[1,2]}})");

    // Three keys and two values: the third key is dropped; a repeated key keeps its last value.
    const auto read = engine::ReadJsonText<KeyedContainersCases::Buttons>(
        R"({"map":{"keyData":["a","b","c"],"valueData":[1,2]}})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->map.Count(), 2u);
    EXPECT_EQ(*read->map.Find("b"), 2);
    const auto repeated = engine::ReadJsonText<KeyedContainersCases::Buttons>(
        R"({"map":{"keyData":["a","a"],"valueData":[1,2]}})");
    ASSERT_TRUE(repeated.has_value());
    EXPECT_EQ(repeated->map.Count(), 1u);
    EXPECT_EQ(*repeated->map.Find("a"), 2);
}

TEST(KeyValueListTest, FirstMatchWinsAndIndexIsChecked) {
    KeyValueList<int32_t, std::string> list;
    list.Add(1, "a");
    // A repeated key is kept as an entry of its own, so Count reaches 3 and GetValue(1) finds "a"
    // first.
    list.Add(1, "b");
    list.Add(2, "c");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetValue(1), "a");
    EXPECT_EQ(list.GetValue(5), "");
    // Writing by index replaces the whole entry, key included. The list becomes (2, "z"), (1,
    // "b"), (2, "c"), so key 2 is now met at index 0, before "c".
    list[0] = KeyValueData<int32_t, std::string>(2, "z");
    EXPECT_EQ(list.GetValue(2), "z");
    EXPECT_EQ(list[1].Value, "b");
    EXPECT_THROW(list[3], std::out_of_range);
    EXPECT_THROW(list[-1], std::out_of_range);
}

TEST(ObjectPoolTest, QueuesObjectsFirstInFirstOut) {
    ObjectPool<std::vector<int>> empty(0, 0);
    EXPECT_EQ(empty.Count(), 0);
    // A capacity of 0 becomes 1. For the pool below, it is raised to the starting count of 10.
    EXPECT_EQ(empty.Capacity(), 1);
    EXPECT_NE(empty.Get(), nullptr);  // an empty queue makes a new object

    ObjectPool<std::vector<int>> pool(10, 0);
    EXPECT_EQ(pool.Count(), 10);
    EXPECT_EQ(pool.Capacity(), 10);

    ObjectPool<std::vector<int>> small(1, 5);
    // Takes out the single starting object, so the queue holds exactly what the Put calls below
    // add.
    const auto first = small.Get();
    first->push_back(3);
    const auto other = std::make_shared<std::vector<int>>();
    small.Put(first);
    small.Put(other);
    small.Put(first);  // twice: it is handed out twice, not reset
    EXPECT_EQ(small.Get(), first);
    EXPECT_EQ(small.Get(), other);
    EXPECT_EQ(small.Get(), first);
    EXPECT_EQ(first->size(), 1u);
    EXPECT_EQ(small.Count(), 0);

    // Growing past the capacity keeps the order.
    ObjectPool<int> ring(0, 2);
    std::vector<std::shared_ptr<int>> items;
    // Items 0 and 1 go in, 0 comes out, then 2, 3 and 4 follow. Four items are then held against a
    // requested capacity of 2, so the queue grows after its front has already moved.
    for (int i = 0; i < 5; ++i) {
        items.push_back(std::make_shared<int>(i));
        ring.Put(items.back());
        if (i == 1) {
            EXPECT_EQ(ring.Get(), items[0]);
        }
    }
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(ring.Get(), items[static_cast<size_t>(i)]);
}

}  // namespace
