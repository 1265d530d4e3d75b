// The start-up fix-ups after a version change: tutorials marked from their progress and card
// presents given again, for saves without a stored app version only.
#include <gtest/gtest.h>

#include "data/save/SaveTestFixture.h"
#include "data/save/UserDataMan.h"

namespace {

using savetest::SaveTest;

class UserDataManTest : public SaveTest {
protected:
    UserDataManTest() { UserDataMan::data().Open("UserData"); }
    UserData::PlayInfo& Play() { return *UserDataMan::data().playInfo(); }
    UserData::Cards& OwnedCards() { return *UserDataMan::data().cards(); }
};

TEST_F(UserDataManTest, ANewPlayersFirstBootChangesNothingAndTheNextBootRunsNothing) {
    const std::string before = UserDataMan::data().ToJson();
    UserDataMan::VersionMatchProcess("1.0.0");
    EXPECT_EQ(UserDataMan::data().ToJson(), before);
    UserDataMan::cacheData()->UpdateVersion("1.0.0");
    EXPECT_EQ(UserDataMan::cacheData()->version, "1.0.0");

    Play().progress.Set("Stage_0_normal_1_0", 1);  // would be marked if the fix-ups ran again
    UserDataMan::VersionMatchProcess("1.0.0");
    EXPECT_TRUE(Play().playedTutorials.empty());
}

TEST_F(UserDataManTest, ASaveFromBeforeVersionsGetsItsTutorialsMarkedAndLostCardPresentsOnce) {
    Play().progress.Set("Stage_0_normal_1_0", 2);  // tuto_stage's condition, with a target
    Play().progress.Set("PlayTime_0_", 60);        // research's condition, without one
    Play().SetReceivePresent("present_card");      // c005, never owned
    Play().SetReceivePresent("present_owned");     // c001, a start card
    Play().SetReceivePresent("present_gold");      // not a card

    UserDataMan::VersionMatchProcess("1.0.0");
    EXPECT_EQ(Play().playedTutorials, (std::vector<std::string>{"tuto_stage", "research"}));
    EXPECT_EQ(OwnedCards().GetTotalCount("c005"), 2);
    EXPECT_EQ(OwnedCards().GetTotalCount("c001"), 1);
    EXPECT_FALSE(OwnedCards().IsHave("c006"));  // present_later was never received

    UserDataMan::ReCheckTutorialProgress();
    UserDataMan::GiveUnMatchedPresent();
    EXPECT_EQ(Play().playedTutorials.size(), 2u);
    EXPECT_EQ(OwnedCards().GetTotalCount("c005"), 2);  // owned now: not given twice
}

TEST_F(UserDataManTest, AnotherStoredVersionRunsNoFixUp) {
    UserDataMan::cacheData()->version = "0.9.0";
    Play().progress.Set("Stage_0_normal_1_0", 1);
    UserDataMan::VersionMatchProcess("1.0.0");
    EXPECT_TRUE(Play().playedTutorials.empty());
}

}  // namespace
