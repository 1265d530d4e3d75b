// The skill-experience bar: the run from the old fill to the new one for a wave without a level-up,
// with one or two, and one that lands exactly on the requirement; the stage's value on opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/panel/Pan_Stage.h"
#include "battle/hud/skillexp/SkillExpTemplates.h"
#include "battle/hud/skillexp/UISkillExpController.h"
#include "battle/world/StageWorld.h"
#include "battle/world/WaveController.h"
#include "data/tables/Constant.h"
#include "data/tables/SkillLv.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace {

using Refresh = WaveController::ExpTokenRefresh;

class SkillExpBarTest : public ::testing::Test {
protected:
    static constexpr int32_t kReq = 100;  // experience every level needs

    SkillExpBarTest() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        for (Tables::SkillLv::Data& row : const_cast<Tables::SkillLvDataSet&>(Tables::SkillLv::Db()).data)
            row.reqExp = kReq;
        engine::Object* scene = engine::Object::Create("stage");
        stage = scene->AddComponent<StageWorld>();
        engine::Object* panelObject = engine::Object::Create("Pan_Stage");
        panel = panelObject->AddComponent<UI::Pan_Stage>();
        panel->stage = stage;
        bar = UI::SkillExpTemplates::BuildBar(*panelObject);
    }
    ~SkillExpBarTest() override {
        bar->OnClosed();
    }

    // The clear's experience booked on the stage, then announced as the wave controller does.
    int32_t Clear(int32_t expBefore, int32_t added) {
        stage->data.lv = 1;
        stage->data.exp = expBefore;
        const int32_t lvUps = stage->data.GetExp(added);
        DevelopeCommon::Broadcaster<Refresh>::SendEvent(Constant::Event::RefreshUserSkillExpToken,
                                                        Refresh{expBefore, added, 1, lvUps},
                                                        DevelopeCommon::TypeOfMessage::dontRequireReceiver);
        return lvUps;
    }
    std::string Lv() const { return bar->txtLv->GetText(); }

    engine::testing::Harness harness;
    StageWorld* stage = nullptr;
    UI::Pan_Stage* panel = nullptr;
    UI::UISkillExpController* bar = nullptr;
};

TEST_F(SkillExpBarTest, OpeningShowsTheStagesFillAndLevel) {
    stage->data.lv = 3;
    stage->data.exp = 25;
    bar->OnOpened(panel);
    EXPECT_FLOAT_EQ(bar->fill(), 0.25f);
    EXPECT_EQ(Lv(), "Lv.3");

    // A level that needs nothing (a broken row) reads empty, not a division by zero.
    const_cast<Tables::SkillLvDataSet&>(Tables::SkillLv::Db()).data[2].reqExp = 0;
    bar->Refresh();
    EXPECT_FLOAT_EQ(bar->fill(), 0.0f);
}

// Every full bar takes 1 s; the last one takes as many seconds as it fills.
TEST_F(SkillExpBarTest, TheBarRunsThroughOneFullBarPerLevelGained) {
    struct Case {
        const char* name;
        int32_t expBefore;
        int32_t added;
        int32_t lvUps;
        float endFill;
    };
    bar->OnOpened(panel);
    for (const Case& c : {Case{"no level-up", 30, 40, 0, 0.7f}, Case{"one level-up", 70, 50, 1, 0.2f},
                          Case{"two level-ups", 50, 190, 2, 0.4f}, Case{"exact hit", 60, 40, 1, 0.0f}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Clear(c.expBefore, c.added), c.lvUps);
        EXPECT_FLOAT_EQ(bar->fill(), c.expBefore / 100.0f) << "starts from before";
        EXPECT_EQ(Lv(), "Lv.1");

        harness.StepSeconds(0.5);
        EXPECT_GT(bar->fill(), c.expBefore / 100.0f) << "filling";
        EXPECT_LT(bar->fill(), c.lvUps > 0 ? 1.0f : c.endFill);
        EXPECT_EQ(Lv(), "Lv.1");

        // A quarter second into each following bar, the level it started from.
        std::vector<std::string> levels;
        for (int32_t bars = 1; bars <= c.lvUps; ++bars) {
            harness.StepSeconds(bars == 1 ? 0.75 : 1.0);
            levels.push_back(Lv());
        }
        std::vector<std::string> expected;
        for (int32_t lv = 2; lv <= 1 + c.lvUps; ++lv)
            expected.push_back("Lv." + std::to_string(lv));
        EXPECT_EQ(levels, expected);
        if (c.endFill == 0.0f && c.lvUps > 0) {
            EXPECT_FLOAT_EQ(bar->fill(), 0.0f) << "an exact hit ends empty at once";
            EXPECT_FALSE(bar->barTween().IsActive());
        }

        harness.StepSeconds(1.0);
        EXPECT_NEAR(bar->fill(), c.endFill, 1e-5f);
        EXPECT_EQ(Lv(), "Lv." + std::to_string(1 + c.lvUps));
        EXPECT_FALSE(bar->barAnimCo.IsRunning());
    }
}

TEST_F(SkillExpBarTest, ClosingStopsTheRunAndTheListening) {
    bar->OnOpened(panel);
    Clear(50, 190);
    harness.StepSeconds(0.5);
    bar->OnClosed();
    const float held = bar->fill();
    harness.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(bar->fill(), held);
    EXPECT_EQ(Lv(), "Lv.1");
    Clear(10, 10);
    EXPECT_FLOAT_EQ(bar->fill(), held) << "no longer listening";
}

}  // namespace
