// Typed texts (plain, rich, over an old text, scrambled numerals) and the shapes of punches.
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Runs text and punch tweens on the harness clock and checks the values they have written after a
// known number of frames. The fixture's helper ties a tween to one string through a getter and a
// setter, so a test can preset that string and read the typed result back. The punch test stands
// apart, with its own harness and local values.
class TextTweenTest : public ::testing::Test {
protected:
    testing::Harness harness;  // 60 frames per second
    std::string text;
    Tween Type(std::string end, float seconds, bool rich = true, ScrambleMode scramble = ScrambleMode::None) {
        return Tween::Text([this] { return text; }, [this](const std::string& t) { text = t; },
                           std::move(end), seconds, rich, scramble);
    }
};

TEST_F(TextTweenTest, TypesOutCharacterByCharacter) {
    Type("Hello", 0.5f);
    harness.StepFrames(12);  // 0.2 s: two of five characters
    EXPECT_EQ(text, "He");
    harness.StepFrames(18);
    EXPECT_EQ(text, "Hello");
}

TEST_F(TextTweenTest, CountsCodePointsAndKeepsRichTagsWhole) {
    // Tags cost no time: 0.3 s over three visible characters gives each 0.1 s, or 6 frames. The
    // closing tag arrives together with the last character it encloses.
    Type("<color=#ff0000>가나</color>다", 0.3f);
    harness.StepFrames(6);  // one of three characters
    EXPECT_EQ(text, "<color=#ff0000>가");
    harness.StepFrames(6);
    EXPECT_EQ(text, "<color=#ff0000>가나</color>");
    harness.StepFrames(6);
    EXPECT_EQ(text, "<color=#ff0000>가나</color>다");
}

TEST_F(TextTweenTest, TypesOverWhatWasThere) {
    text = "xxxxxx";
    // One typed character takes the place of one old character, so the tail of the longer old text
    // stays for now.
    Type("abc", 0.3f);
    harness.StepFrames(6);
    EXPECT_EQ(text, "axxxxx");
}

TEST_F(TextTweenTest, ScrambledNumeralsFillTheRest) {
    Type("12345", 0.5f, true, ScrambleMode::Numerals);
    harness.StepFrames(12);
    ASSERT_EQ(text.size(), 5u);
    EXPECT_EQ(text.substr(0, 2), "12");
    // The cast matters because isdigit is undefined for negative char values.
    for (char c : text)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << text;
    harness.StepFrames(18);
    EXPECT_EQ(text, "12345");
}

TEST(PunchTweenTest, ElasticityLimitsTheSwingBack) {
    testing::Harness harness;
    for (float elasticity : {0.0f, 1.0f}) {
        SCOPED_TRACE(elasticity);
        glm::vec3 value(0.0f);
        float lowest = 0;
        float highest = 0;
        Tween::Punch([&] { return value; }, [&](glm::vec3 v) { value = v; }, {1, 0, 0}, 1.0f, 4, elasticity)
            .OnUpdate([&] {
                lowest = std::min(lowest, value.x);
                highest = std::max(highest, value.x);
            });
        // These frames cover the whole punch, which must be over before the locals it captures by
        // reference go out of scope.
        harness.StepFrames(60);
        EXPECT_GT(highest, 0.5f);
        if (elasticity == 0.0f) {
            // The minimum starts at 0, so an exact 0 means that no update went below the rest
            // value.
            EXPECT_EQ(lowest, 0.0f);
        } else {
            EXPECT_LT(lowest, -0.2f);
        }
        EXPECT_EQ(value, glm::vec3(0.0f));
    }
}

}  // namespace
}  // namespace engine
