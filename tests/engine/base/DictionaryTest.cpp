// The ordered dictionary: walk order after removals, changes during a walk, look-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"

namespace {

using Dict = engine::Dictionary<std::string, int>;

// Joins the keys in iteration order with single spaces and leaves the values out, so an empty
// dictionary gives an empty string.
std::string Walk(const Dict& dict) {
    std::string out;
    for (const auto& [key, value] : dict) {
        if (!out.empty()) out += ' ';
        out += key;
    }
    return out;
}

// Runs a script of words: "+k" sets k (new or replaced), "-k" removes k, "clear" empties.
void RunScript(Dict& dict, const std::string& script) {
    std::istringstream words(script);
    std::string word;
    // Goes up only with each "+k", so "+a +b +c" stores a=1, b=2, c=3; tests that check values
    // after a script rely on these numbers.
    int counter = 0;
    // Extraction splits at whitespace, so an empty script runs no step and leaves the dictionary
    // as it was.
    while (words >> word) {
        if (word == "clear") {
            dict.Clear();
        } else if (word[0] == '+') {
            dict.Set(word.substr(1), ++counter);
        } else if (word[0] == '-') {
            dict.Remove(word.substr(1));
        }
    }
}

// A script for RunScript and the keys expected afterwards, written in the form Walk returns:
// single spaces, none at the ends.
struct OrderCase {
    const char* script;
    const char* walk;
};

class DictionaryOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DictionaryOrder, WalkFollowsFreedPlaces) {
    Dict dict;
    RunScript(dict, GetParam().script);
    EXPECT_EQ(Walk(dict), GetParam().walk);
    // Keys(), ElementAt and First/Last agree with the walk.
    std::vector<std::string> keys = dict.Keys();
    std::string joined;
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(dict.ElementAt(i).first, keys[i]);
        joined += (i ? " " : "") + keys[i];
    }
    EXPECT_EQ(joined, GetParam().walk);
    // First and Last throw on an empty dictionary, so a script that leaves no keys must skip them.
    if (!keys.empty()) {
        EXPECT_EQ(dict.First().first, keys.front());
        EXPECT_EQ(dict.Last().first, keys.back());
    }
}

// For "+a +b +c +d -b -d +e -a +f +g", places 0 to 3 hold a b c d. Removing b and d frees 1, then
// 3; e takes 3. Removing a frees 0, so f takes 0 and g takes the remaining 1, giving "f g c e".
INSTANTIATE_TEST_SUITE_P(Scripts, DictionaryOrder,
                         ::testing::ValuesIn(std::vector<OrderCase>{
                             {"+a +b +c", "a b c"},
                             {"+a +b +c -b +d", "a d c"},
                             {"+a +b +c -c +d", "a b d"},
                             // The most recently freed place is taken first.
                             {"+a +b +c -a -c +d +e", "e b d"},
                             {"+a +b +c -a -c +d +e +f", "e b d f"},
                             {"+a +b -a -b +c +d", "d c"},
                             {"+a +b +c +d -b -d +e -a +f +g", "f g c e"},
                             // A removed key added again is a new key.
                             {"+a +b -a +a", "a b"},
                             // Replacing a value keeps the place; removing a missing key changes nothing.
                             {"+a +b +c -b +c +d", "a d c"},
                             {"+a -x -a -a +b", "b"},
                             // Emptying by removals keeps the free places, Clear starts afresh.
                             {"+a +b -a -b +c", "c"},
                             {"+a +b -a -b +c +d +e", "d c e"},
                             {"+a +b +c -a clear +x +y", "x y"},
                             {"", ""},
                         }));

TEST(Dictionary, ChangeDuringAWalkThrows) {
    struct Case {
        const char* name;
        std::function<void(Dict&)> change;
    };
    for (const Case& c :
         {Case{"new key", [](Dict& d) { d.Set("z", 9); }},
          Case{"replaced value", [](Dict& d) { d.Set("b", 9); }},
          Case{"removal", [](Dict& d) { d.Remove("c"); }}, Case{"clear", [](Dict& d) { d.Clear(); }},
          Case{"GetOrAdd of a new key", [](Dict& d) { d["q"]; }}}) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because the change made by one case would alter the start of
        // the next.
        Dict dict;
        RunScript(dict, "+a +b +c");
        int visited = 0;
        EXPECT_THROW(
            for (auto& entry
                 : dict) {
                ++visited;
                if (entry.first == "a") c.change(dict);
            },
            engine::DictionaryChangedError);
        // The change is made while a is being visited, so a count of 1 shows that the exception
        // came before a second entry was handed out.
        EXPECT_EQ(visited, 1);
    }
}

TEST(Dictionary, ReadsAndValueWritesDuringAWalkAreFine) {
    Dict dict;
    RunScript(dict, "+a +b +c");
    int sum = 0;
    for (auto& [key, value] : dict) {
        value *= 10;                           // through the walk's reference
        sum += dict.At("a");                   // look-ups do not change the map
        EXPECT_FALSE(dict.Remove("missing"));  // nor does removing an absent key
        (void)dict["b"];                       // nor GetOrAdd of a present key
    }
    // The entry a is visited first and goes from 1 to 10 before it is read, so each of the three
    // passes adds 10.
    EXPECT_EQ(sum, 30);
    EXPECT_EQ(dict.At("c"), 30);
}

TEST(Dictionary, ValueReferencesSurviveGrowth) {
    Dict dict;
    // Set returns a reference to the stored value, which has to stay valid while the 5000 keys
    // below make the dictionary grow.
    int& first = dict.Set("first", 1);
    for (int i = 0; i < 5000; ++i)
        dict.Set("k" + std::to_string(i), i);
    first = 7;  // the sanitizer build catches a dangling reference here
    // Reading by key shows that the late write reached the stored entry and not an old copy of it.
    EXPECT_EQ(dict.At("first"), 7);
    EXPECT_EQ(dict.Count(), 5001u);
}

TEST(Dictionary, LookupsAndErrors) {
    Dict dict{{"one", 1}, {"two", 2}};
    std::string_view view = "two";
    EXPECT_EQ(*dict.Find(view), 2);
    EXPECT_EQ(dict.Find("three"), nullptr);
    EXPECT_TRUE(dict.Contains("one"));
    EXPECT_THROW(dict.At("three"), std::out_of_range);
    EXPECT_THROW(dict.Add("one", 5), std::invalid_argument);
    EXPECT_FALSE(dict.TryAdd("one", 5));
    // Still 1: neither the throwing Add nor the refused TryAdd replaced the value with 5.
    EXPECT_EQ(dict.At("one"), 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_THROW((Dict{{"a", 1}, {"a", 2}}), std::invalid_argument);
    EXPECT_THROW(dict.ElementAt(2), std::out_of_range);
    Dict empty;
    EXPECT_THROW(empty.First(), std::logic_error);
    EXPECT_THROW(empty.Last(), std::logic_error);
}

TEST(Dictionary, CopyKeepsTheWalkButNotTheFreePlaces) {
    Dict dict;
    RunScript(dict, "+a +b +c -a");
    // The original keeps place 0 free after a is removed, while the copy holds just b and c. The
    // same Set of d therefore goes to the end of the copy but to the front of the original.
    Dict copy = dict;
    EXPECT_EQ(Walk(copy), "b c");
    copy.Set("d", 4);
    dict.Set("d", 4);
    EXPECT_EQ(Walk(copy), "b c d");
    EXPECT_EQ(Walk(dict), "d b c");
    // Equality compares the walks.
    EXPECT_FALSE(copy == dict);
    Dict moved = std::move(copy);
    EXPECT_EQ(Walk(moved), "b c d");
}

TEST(Dictionary, IntegerKeys) {
    engine::Dictionary<int, std::string> dict;
    for (int i = 0; i < 100; ++i)
        dict.Set(i * 7919, std::to_string(i));
    for (int i = 0; i < 100; i += 2)
        dict.Remove(i * 7919);
    EXPECT_EQ(dict.Count(), 50u);
    // 7919 is the key for i = 1, an odd index, so it stays; key 0 belongs to i = 0 and was
    // removed.
    EXPECT_EQ(dict.At(7919), "1");
    EXPECT_EQ(dict.Find(0), nullptr);
}

// Against a plain model of numbered places with a last-freed-first list, over many random steps.
TEST(Dictionary, MatchesThePlaceModelOverRandomScripts) {
    // The fixed seed repeats the same steps on each run, so a step number in a failure message can
    // be reached again.
    std::mt19937 random(1234);
    Dict dict;
    // The index is the place number, and an empty optional marks a freed place.
    std::vector<std::optional<std::pair<std::string, int>>> places;
    // Used as a stack: the back is the place freed last and the first to be filled again.
    std::vector<size_t> freed;
    for (int step = 0; step < 20000; ++step) {
        // With just 300 keys over 20000 steps, keys keep coming back, so replacing, removing and
        // refilling all happen often.
        std::string key = "k" + std::to_string(random() % 300);
        int action = static_cast<int>(random() % 100);
        auto at =
            std::find_if(places.begin(), places.end(), [&](const auto& p) { return p && p->first == key; });
        // Out of 100 values, 55 set a key, 44 remove one and a single one clears.
        if (action < 55) {
            dict.Set(key, step);
            if (at != places.end()) {
                (*at)->second = step;
            } else if (!freed.empty()) {
                places[freed.back()] = std::make_pair(key, step);
                freed.pop_back();
            } else {
                places.push_back(std::make_pair(key, step));
            }
        } else if (action < 99) {
            dict.Remove(key);
            if (at != places.end()) {
                // Emptied in place rather than erased, so the later places keep their indices and
                // the numbers in freed stay valid.
                at->reset();
                freed.push_back(static_cast<size_t>(at - places.begin()));
            }
        } else {
            dict.Clear();
            places.clear();
            // Must go together with places, or a later set would write to an index that the
            // emptied vector no longer has.
            freed.clear();
        }
        if (step % 97 == 0) {
            // Collecting the filled places by rising index gives the order the walk must have;
            // values are compared as well as keys.
            std::vector<std::pair<std::string, int>> expected;
            for (const auto& place : places) {
                if (place) expected.push_back(*place);
            }
            std::vector<std::pair<std::string, int>> actual;
            for (const auto& [k, v] : dict)
                actual.emplace_back(k, v);
            ASSERT_EQ(actual, expected) << "step " << step;
        }
    }
}

}  // namespace
