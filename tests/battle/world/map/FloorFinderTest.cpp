// Floors from heights and back, at the marker edges and at the top of the world.
#include <gtest/gtest.h>

#include "battle/world/Map/FloorFinder.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace {

// Places four markers at heights 6, 2, -2 and -6 and checks FloorFinder in both directions: a
// height to floor 0 to 3 or -1, and a floor to its marker's height. A floor owns the heights from
// its marker up to, but not including, the next marker; the ground floor ends below 20.
class FloorFinderTest : public ::testing::Test {
protected:
    FloorFinderTest() {
        finder = engine::Object::Create("floors")->AddComponent<FloorFinder>();
        finder->ground = Marker("ground", 6.0f);
        finder->b1 = Marker("b1", 2.0f);
        finder->b2 = Marker("b2", -2.0f);
        finder->b3 = Marker("b3", -6.0f);
    }
    static engine::Object* Marker(const char* name, float y) {
        engine::Object* marker = engine::Object::Create(name);
        marker->Tf().SetPosition(glm::vec3(0.0f, y, 0.0f));
        return marker;
    }

    // Members are initialised before the constructor body, so the harness exists when the body
    // creates its objects.
    engine::testing::Harness harness;
    FloorFinder* finder = nullptr;
};

TEST_F(FloorFinderTest, EachMarkerIsTheLowestHeightOfItsFloor) {
    const struct {
        float y;
        int32_t floor;
    } cases[] = {{6.0f, 0},  {5.99f, 1},  {19.99f, 0}, {2.0f, 1},    {1.99f, 2},
                 {-2.0f, 2}, {-2.01f, 3}, {-6.0f, 3},  {-6.01f, -1}, {-100.0f, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(finder->GetFloor(c.y), c.floor);
    }
}

TEST_F(FloorFinderTest, HeightsAtOrAboveTheTopOfTheWorldAreOnNoFloor) {
    // Reading them as B1 would hand a unit thrown high above the ground to the basement.
    for (float y : {20.0f, 20.5f, 1000.0f}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(finder->GetFloor(y), -1);
    }
}

TEST_F(FloorFinderTest, FloorHeightsAreTheMarkersAndABadFloorWarns) {
    EXPECT_FLOAT_EQ(finder->GetFloorY(0), 6.0f);
    EXPECT_FLOAT_EQ(finder->GetFloorY(3), -6.0f);
    // A bad floor yields 0, which is also a real height on floor 2 (from -2 up to 2), so only the
    // warning tells the two apart.
    EXPECT_FLOAT_EQ(finder->GetFloorY(4), 0.0f);
    EXPECT_FLOAT_EQ(finder->GetFloorY(-1), 0.0f);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "GetFloorY 잘못된 floor 로 요청함 Req 4"),
              1u);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "Req -1"), 1u);
    EXPECT_FLOAT_EQ(finder->GetFloorFlyHeight(nullptr, 1), 2.0f);
}

}  // namespace
