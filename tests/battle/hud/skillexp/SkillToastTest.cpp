// The skill toast: its contents, the 4 s it shows and the 1 s fade on game time, its own close and
// a reuse from the pool.
#include <gtest/gtest.h>

#include <string>

#include "battle/hud/skillexp/Pop_UserSkillDesc.h"
#include "battle/hud/skillexp/SkillExpTemplates.h"
#include "engine/core/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "ui/UITestScreens.h"

namespace {

using UI::Pop_UserSkillDesc;

// Opens the toast through its static Open and steps the game clock past the points where it should
// still show, fade and be gone. The fixture's game screen tells whether the toast is open or back
// in the pool, and the canvas group's alpha tells how far it has faded. Time scale is shared state
// that one test sets to 0.
class SkillToastTest : public uitest::UIFixture {
protected:
    SkillToastTest() {
        TemplateRegistry::Register(engine::Templates::Get(), "skillexp", UI::SkillExpTemplates::List());
    }
    // Put back here and not only in the test, because a failed ASSERT returns before the test's
    // own reset and would leave the clock stopped for later tests.
    ~SkillToastTest() override { engine::Time::SetScale(1.0f); }

    bool Open(const Pop_UserSkillDesc* toast) const { return game->IsOpened(toast); }
    static float Alpha(const Pop_UserSkillDesc* toast) { return toast->cg->Alpha(); }
};

TEST_F(SkillToastTest, TheToastShowsTheSkillForFourSecondsFadesForOneAndClosesItself) {
    const engine::SpritePtr sprite = engine::Sprite::FromBitmap("icon_skill", engine::Bitmap(4, 4));
    Pop_UserSkillDesc* toast = Pop_UserSkillDesc::Open(sprite, "Reaper", "Reaps the weak.");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->icon->GetSprite(), sprite);
    EXPECT_EQ(toast->txtName->GetText(), "Reaper");
    EXPECT_EQ(toast->txtDesc->GetText(), "Reaps the weak.");

    // The steps bracket the limits: 3.9 s is just short of the fade, 4.5 s is inside it, and 5.1 s
    // is just past its end.
    harness.StepSeconds(3.9);
    EXPECT_TRUE(Open(toast));
    EXPECT_FLOAT_EQ(Alpha(toast), 1.0f);
    harness.StepSeconds(0.6);
    EXPECT_TRUE(Open(toast));
    EXPECT_LT(Alpha(toast), 1.0f) << "fading";
    EXPECT_GT(Alpha(toast), 0.0f);
    harness.StepSeconds(0.6);
    EXPECT_FALSE(Open(toast)) << "closed about 5 s after opening";
    EXPECT_TRUE(game->IsInPool("Game/Pop_UserSkillDesc", toast->Owner()));

    // From the pool it starts opaque and gets its full time again.
    Pop_UserSkillDesc* again = Pop_UserSkillDesc::Open(nullptr, "Meteor", "");
    // The same object must come back, or the opaque start below would say nothing about reuse.
    ASSERT_EQ(again, toast);
    EXPECT_FLOAT_EQ(Alpha(again), 1.0f);
    EXPECT_EQ(again->txtName->GetText(), "Meteor");
    harness.StepSeconds(4.9);
    EXPECT_TRUE(Open(again));
    harness.StepSeconds(0.2);
    EXPECT_FALSE(Open(again));
}

TEST_F(SkillToastTest, AStoppedGameClockHoldsTheToast) {
    Pop_UserSkillDesc* toast = Pop_UserSkillDesc::Open(nullptr, "Sniper", "");
    ASSERT_NE(toast, nullptr);
    engine::Time::SetScale(0.0f);
    harness.StepSeconds(10.0);
    EXPECT_TRUE(Open(toast));
    EXPECT_FLOAT_EQ(Alpha(toast), 1.0f);
    // A full 5.1 s is needed from here, as none of the ten stopped seconds count towards the
    // toast's time.
    engine::Time::SetScale(1.0f);
    harness.StepSeconds(5.1);
    EXPECT_FALSE(Open(toast));
}

}  // namespace
