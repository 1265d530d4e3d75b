// The sorting layer list: positions, the next layer, clamping and unknown names.
#include "engine/render/SortingLayers.h"

#include <gtest/gtest.h>

#include <climits>

#include "../ui/ViewFixture.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Checks layer look-up by name and by offset, how a list is normalised when built, and which list
// is current. IndexOf and Find differ only in how they report a miss: 0 against -1, so 0 from
// IndexOf may mean either the first layer or an unknown name. The current list follows a View, so
// that test builds one in an inner scope and looks again after it is gone.
TEST(SortingLayersTest, OffsetsClampToTheListAndUnknownNamesGiveTheFirstLayer) {
    SortingLayers layers(testing::GameSortingLayers());
    EXPECT_EQ(layers.Count(), 19);
    EXPECT_EQ(layers.IndexOf("Default"), 0);
    EXPECT_EQ(layers.IndexOf("Monster"), 4);
    EXPECT_EQ(layers.IndexOf("UI_6"), 18);
    EXPECT_EQ(layers.IndexOf("NoSuchLayer"), 0);
    EXPECT_EQ(layers.Find("NoSuchLayer"), -1);
    EXPECT_EQ(layers.Offset("UI_2", 1), "UI_3");
    EXPECT_EQ(layers.Offset("UI_6", 1), "UI_6");
    EXPECT_EQ(layers.Offset("Default", -1), "Default");
    // The offset is not applied to an unknown name: the result is the first layer, not the one
    // after it.
    EXPECT_EQ(layers.Offset("NoSuchLayer", 1), "Default");
    // UI_2 is not at position 0, so adding INT_MAX to its position would overflow an int; the sum
    // has to be clamped without wrapping round.
    EXPECT_EQ(layers.Offset("UI_2", INT_MAX), "UI_6");
    EXPECT_EQ(layers.Offset("UI_2", INT_MIN), "Default");
}

TEST(SortingLayersTest, AnEmptyListKeepsDefaultAndDuplicatesAreKeptOnce) {
    EXPECT_EQ(SortingLayers(std::vector<std::string>{}).Names(), std::vector<std::string>{"Default"});
    EXPECT_EQ(SortingLayers(std::vector<std::string>{"Default", "A", "A", "B"}).Names(),
              (std::vector<std::string>{"Default", "A", "B"}));
}

TEST(SortingLayersTest, TheViewsListIsTheCurrentOne) {
    EXPECT_EQ(SortingLayers::Current().Count(), 1);
    {
        testing::Harness harness;
        ViewOptions options;
        options.sortingLayers = testing::GameSortingLayers();
        options.spriteFolder = engine::testing::FixturesDir() / "render" / "no-atlases";
        auto view = View::Create(harness.GetRuntime(), options);
        EXPECT_EQ(SortingLayers::Current().IndexOf("UI_0"), 12);
    }
    EXPECT_EQ(SortingLayers::Current().Count(), 1);
}

}  // namespace
}  // namespace engine
