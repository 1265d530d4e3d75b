// The level-up skill pick: distinct weighted picks of skills that can still be taken, the columns
// spinning onto them, the first column taken when none is tapped, the level a column shows, the
// battle speed held at x1 and given back, and short chapter lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RouletteTestWorld.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "battle/hud/Pop_SkillBonus.h"
#include "battle/hud/roulette/UISkillRulletController.h"
#include "battle/hud/roulette/UISkillSlotController.h"
#include "battle/hud/roulette/UISlotSkillRulletCell.h"
#include "battle/hud/roulette/UISlotSkillSelector.h"
#include "battle/hud/wave/Pop_SelectSkill.h"
#include "data/tables/AutoSettings.h"
#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "ui/AndroidBack.h"
#include "ui/text/UIText.h"

namespace {

using roulettetest::SkillRow;
using UI::Pop_SelectSkill;
using UI::UISkillSlotController;

// Drives the level-up pick on the roulette test world: skill rows go in, the popup draws its
// picks, the columns spin onto them, and skill levels and battle speed are read back. The popup's
// slot controller holds the picks and the current skill, and each column holds a reel, a level
// text and a button. The skill is credited when the popup closes, by button, by call or by
// auto-select, so levels are read after that. A column takes a tap only once stopped, which is why
// the tapping tests step to the stop first.
class SelectSkillTest : public roulettetest::RouletteWorld {
protected:
    // The level given here is the one the popup's own level text shows. A failed open or a popup
    // of another type comes back as null from the cast.
    Pop_SelectSkill* OpenPick(int32_t lv = 2) {
        return dynamic_cast<Pop_SelectSkill*>(Pop_SelectSkill::Data::New(lv)->Open());
    }
    static UISkillSlotController& Slots(Pop_SelectSkill* popup) { return *popup->slotCon; }
    static UI::UISlotSkillSelector& Column(Pop_SelectSkill* popup, int i) {
        return *Slots(popup).slots[static_cast<size_t>(i)];
    }
    // Steps until the select button has grown in: every column has stopped.
    bool StepToStopped(Pop_SelectSkill* popup) {
        // The growth is compared with 0.99 and not 1 so that rounding at the end of the tween does
        // not matter. The limit of 400 makes a spin that never ends return false and not hang the
        // test.
        return harness.StepUntil(400,
                                 [popup] { return popup->trfSelectButton->Tf().LocalScale().x > 0.99f; });
    }
};

TEST_F(SelectSkillTest, PicksAreThreeDistinctSkillsThatCanStillBeTaken) {
    // Two rows must drop out: "zero" for its weight of 0, and "maxed" because its level is set to
    // its cap of 2, although its weight of 50 is the largest. The five left weigh 10 + 5 + 1 + 20
    // + 3 = 39.
    UseSkills({{"a", 10}, {"zero", 0}, {"b", 5}, {"maxed", 50, 2}, {"c", 1}, {"d", 20}, {"e", 3}});
    data().skillLvs.Set("maxed", 2);
    ASSERT_TRUE(data().IsMaxLv("maxed"));
    const std::set<std::string> eligible{"a", "b", "c", "d", "e"};

    auto* slots = engine::Object::Create("slots")->AddComponent<UISkillSlotController>();
    std::set<std::string> firsts;
    // Fixed seeds make the run repeatable. The rarest skill, "c", weighs 1 of 39, so about 300 /
    // 39, or 7 to 8, first places are expected for it; far fewer seeds could miss it by chance.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        // The same controller picks again for each seed, so the size check also shows that the
        // picks of the round before are dropped and not added to.
        slots->PickSkills();
        ASSERT_EQ(slots->picks.size(), 3u);
        const std::set<std::string> distinct(slots->picks.begin(), slots->picks.end());
        EXPECT_EQ(distinct.size(), 3u);
        for (const std::string& id : slots->picks)
            EXPECT_TRUE(eligible.count(id)) << id;
        firsts.insert(slots->picks.front());
    }
    EXPECT_EQ(firsts, eligible) << "every skill that can be taken comes first now and then";
}

TEST_F(SelectSkillTest, EachColumnSpinsOntoItsPickAndClosingUntappedTakesTheFirst) {
    UseSkills({{"a"}, {"b"}, {"c"}, {"d"}});
    // Starting "b" and "c" at level 1 and leaving "a" and "d" at 0 makes the level texts differ
    // between columns, whichever three are drawn.
    data().skillLvs.Set("b", 1);
    data().skillLvs.Set("c", 1);
    Pop_SelectSkill* popup = OpenPick(4);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtLv->text(), "4");
    // Taken as a copy while the popup is open, because the ids are still needed after the select
    // button has closed it.
    const std::vector<std::string> picks = Slots(popup).picks;
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_FALSE(Column(popup, 0).btnSlot->Interactable()) << "columns take no tap while spinning";

    ASSERT_TRUE(StepToStopped(popup));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        UI::UISlotSkillSelector& column = Column(popup, i);
        EXPECT_EQ(column.skillId, picks[static_cast<size_t>(i)]);
        // The strip rests with the pick in view.
        const UI::UISkillRulletController& reel = *column.rullet;
        // The id is read from where the strip came to rest, so a reel that stopped on a decoy
        // fails here even though the column's skillId is right.
        EXPECT_EQ(reel.GetCurShowSlotId(reel.holder->Tf().LocalPosition().y + reel.kViewOffset),
                  column.skillId);
        EXPECT_TRUE(column.btnSlot->Interactable());
        // The text shows the level the skill would reach, not the one it has: "b" at level 1 reads
        // "Lv.2", an untaken "a" reads "Lv.1".
        EXPECT_EQ(column.txtLv->text(), "Lv." + std::to_string(data().GetLv(column.skillId) + 1));
        EXPECT_EQ(column.fxSelected->ActiveSelf(), i == 0);
    }
    EXPECT_EQ(Slots(popup).curSkillId, picks[0]);
    EXPECT_EQ(Slots(popup).txtDesc->text(), picks[0] + "_desc");

    const int32_t before = data().GetLv(picks[0]);
    popup->btnSelect->Press();
    harness.StepFrames(1);
    EXPECT_EQ(data().GetLv(picks[0]), before + 1);
    // The two skills not selected must keep their starting levels, 1 for "b" and "c" and 0 for the
    // others. With picks a, b, d the sum stays 1 + 0 = 1.
    EXPECT_EQ(data().GetLv(picks[1]) + data().GetLv(picks[2]),
              (picks[1] == "b" || picks[1] == "c" ? 1 : 0) + (picks[2] == "b" || picks[2] == "c" ? 1 : 0))
        << "only the selected skill grows";
    // The whole list is compared, so a second toast for a skill that was not selected would fail
    // too.
    EXPECT_EQ(Toasts(), std::vector<std::string>{picks[0] + "_name"});
}

TEST_F(SelectSkillTest, ATappedColumnIsTheSkillTaken) {
    UseSkills({{"a"}, {"b"}, {"c"}});
    Pop_SelectSkill* popup = OpenPick();
    ASSERT_TRUE(StepToStopped(popup));
    // With three skills for three columns all of them are drawn, but in random order, so the id is
    // read from the column.
    const std::string third = Column(popup, 2).skillId;
    Column(popup, 2).btnSlot->Press();
    EXPECT_EQ(Slots(popup).curSkillId, third);
    EXPECT_TRUE(Column(popup, 2).fxSelected->ActiveSelf());
    EXPECT_FALSE(Column(popup, 0).fxSelected->ActiveSelf());
    EXPECT_FLOAT_EQ(Column(popup, 0).Owner()->Tf().LocalScale().x, UI::UISlotSkillSelector::kUnselectedScale);
    // Closing without the select button still credits the current skill, here the tapped one and
    // not the first column's default.
    popup->Close();
    EXPECT_EQ(data().GetLv(third), 1);
    EXPECT_EQ(data().skillLvs.Count(), 1u);
}

// Fewer skills that can be taken than columns: the columns there are picks for, the others
// hidden; with none the pick goes away by itself. Never a skill without an id.
TEST_F(SelectSkillTest, AShortListFillsOnlyTheColumnsItCanAndNoneClosesAtOnce) {
    struct Case {
        std::vector<SkillRow> rows;
        size_t columns;
    };
    // The number is how many columns stay visible: a row with weight 0 fills none, so "a" with
    // "zero" gives one column and "zero" alone gives none.
    const Case cases[] = {{{{"a"}, {"zero", 0}}, 1}, {{{"a"}, {"b"}}, 2}, {{{"zero", 0}}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        UseSkills(c.rows);
        // Levels and log lines are cleared for each case, so that the count and the warning
        // checked below can only come from this opening.
        data().Reset();
        harness.LogLines().Clear();
        GTimer::In()->SetMode(SpeedMode::x2, true);
        // Held by Ref because the popup may close and be destroyed while frames are stepped; the
        // Ref then tests false where a raw pointer would dangle.
        const engine::Ref<Pop_SelectSkill> popup(OpenPick());
        ASSERT_TRUE(popup);
        EXPECT_TRUE(harness.LogLines().Contains("UserSkill 선택 모수가 3개 미만!!"));
        EXPECT_EQ(Slots(popup.Get()).picks.size(), c.columns);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Column(popup.Get(), static_cast<int>(i)).Owner()->ActiveSelf(), i < c.columns);
        if (c.columns > 0) {
            ASSERT_TRUE(StepToStopped(popup.Get()));
            popup->Close();
        } else {
            harness.StepFrames(2);
            EXPECT_TRUE(!popup || popup->isClosed) << "nothing to offer";
        }
        EXPECT_EQ(data().skillLvs.Count(), c.columns > 0 ? 1u : 0u);
        EXPECT_EQ(data().GetLv(""), 0);
        EXPECT_EQ(Speed(), SpeedMode::x2);
        harness.StepFrames(2);
    }
}

TEST_F(SelectSkillTest, TheGameRunsAtX1WhileOpenAndAtTheFormerSpeedAfter) {
    UseSkills({{"a"}, {"b"}, {"c"}});
    // x1 comes last to cover a player's speed equal to the forced one, where nothing visibly
    // changes.
    for (SpeedMode before : {SpeedMode::x2, SpeedMode::x4, SpeedMode::x1}) {
        SCOPED_TRACE(static_cast<int>(before));
        GTimer::In()->SetMode(before, true);
        Pop_SelectSkill* popup = OpenPick();
        EXPECT_EQ(Speed(), SpeedMode::x1);
        EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
        ASSERT_TRUE(StepToStopped(popup));
        EXPECT_EQ(Speed(), SpeedMode::x1);
        popup->Close();
        EXPECT_EQ(Speed(), before);
        // The cached mode is checked besides the running one: left at x1, it would disagree with
        // the speed given back.
        EXPECT_EQ(RuntimeCacheMan::In()->spdMode, before);
        harness.StepFrames(2);
    }
}

// The pick and the bonus offer over one another, closed in either order: the player's own speed
// comes back once both are gone, not the x1 the second one found.
TEST_F(SelectSkillTest, NestedSkillPopupsGiveBackThePlayersSpeed) {
    UseSkills({{"a"}, {"b"}, {"c"}});
    for (bool pickFirst : {true, false}) {
        SCOPED_TRACE(pickFirst);
        GTimer::In()->SetMode(SpeedMode::x3, true);
        const engine::Ref<UIObject> pick(OpenPick());
        const engine::Ref<UIObject> bonus(UI::Pop_SkillBonus::Open());
        ASSERT_TRUE(pick);
        ASSERT_TRUE(bonus);
        EXPECT_EQ(Speed(), SpeedMode::x1);
        (pickFirst ? pick : bonus)->Close();
        EXPECT_EQ(Speed(), SpeedMode::x1) << "one of them is still open";
        (pickFirst ? bonus : pick)->Close();
        EXPECT_EQ(Speed(), SpeedMode::x3);
        // Both popups must have let go of the forced speed. From x3, opening both gives two
        // holders; the first close leaves one and x1 stays, the second leaves none and x3 returns.
        EXPECT_EQ(UI::ForcedSpeed::Holders(), 0);
        harness.StepFrames(2);
    }
}

// The back key never takes a skill: the pick ignores it, the bonus offer treats it as its close
// button (nothing before that button has appeared, then a close without the skill).
TEST_F(SelectSkillTest, TheBackKeyNeverTakesASkill) {
    UseSkills({{"a"}, {"b"}, {"c"}});
    const engine::Ref<Pop_SelectSkill> pick(OpenPick());
    ASSERT_TRUE(StepToStopped(pick.Get()));
    AndroidBack::Press();
    ASSERT_TRUE(pick);
    EXPECT_FALSE(pick->isClosed);
    pick->Close();
    EXPECT_EQ(AndroidBack::count(), 0) << "its handler left with it";
    // Closing the pick above credited its first skill. Without this reset the final count of 0
    // could not show that the bonus offer gave nothing.
    data().Reset();

    const engine::Ref<UI::Pop_SkillBonus> bonus(
        dynamic_cast<UI::Pop_SkillBonus*>(UI::Pop_SkillBonus::Open()));
    ASSERT_TRUE(bonus);
    AndroidBack::Press();
    ASSERT_TRUE(bonus) << "the close button has not appeared yet";
    // The order counts: the greeting has to finish typing before a tap on the message box moves on
    // to the offer, and the close button appears about 2 s after that.
    harness.StepSeconds(1.5);
    bonus->btnMsgBox->Press();
    harness.StepSeconds(2.1);
    AndroidBack::Press();
    EXPECT_TRUE(!bonus || bonus->isClosed);
    EXPECT_EQ(data().skillLvs.Count(), 0u);
    EXPECT_EQ(AndroidBack::count(), 0);
}

TEST_F(SelectSkillTest, WithAutoSelectThePickClosesWhenTheLastColumnStops) {
    UseSkills({{"a"}, {"b"}, {"c"}});
    AutoSettings* settings = AutoSettings::In();
    ASSERT_NE(settings, nullptr);
    settings->UserSkillAutoSelect = true;
    const engine::Ref<Pop_SelectSkill> popup(OpenPick());
    // Read before stepping, since the popup may no longer exist once it has closed itself.
    const std::string first = Slots(popup.Get()).picks.front();
    EXPECT_TRUE(harness.StepUntil(400, [&] { return !popup || popup->isClosed; }));
    // The settings object outlives the popup, so the flag is put back for later tests. The check
    // above is an EXPECT, which does not leave the test early and skip this line.
    settings->UserSkillAutoSelect = false;
    EXPECT_EQ(data().GetLv(first), 1);
}

TEST_F(SelectSkillTest, AReelReadsDecoysPickDecoyAndTheFirstAgain) {
    UseSkills({{"a"}, {"b"}, {"c"}});
    // The popup is opened only to get a built reel, which the cases then reload directly with
    // their own decoys.
    auto* reel = Column(OpenPick(), 0).rullet.Get();
    struct Case {
        std::vector<std::string> decoys;
        std::vector<std::string> strip;
        int32_t answer;
    };
    // The pick stands just before the last decoy, at index 3 of four decoys. A single decoy stays
    // in front of it, giving index 1, and without decoys the pick is itself the first cell, index
    // 0. The closing cell repeats the first in each case.
    const Case cases[] = {{{"d0", "d1", "d2", "d3"}, {"d0", "d1", "d2", "p", "d3", "d0"}, 3},
                          {{"d0"}, {"d0", "p", "d0"}, 1},
                          {{}, {"p", "p"}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strip.size());
        reel->Reload("p", c.decoys);
        std::vector<std::string> strip;
        for (const auto& cell : reel->slots)
            strip.push_back(cell->data.skillId);
        EXPECT_EQ(strip, c.strip);
        EXPECT_EQ(reel->answerIdx, c.answer);
        // Cells are stacked upwards one cell height apart from 0, so the last of six lies at 5
        // heights.
        EXPECT_FLOAT_EQ(reel->slots.back()->localPosition().y,
                        RouletteTemplates::kCellHeight * static_cast<float>(c.strip.size() - 1));
    }
    // The reel still holds the two cells of the last case, so five heights down lies beyond them;
    // the lookup answers index 0 and not one outside the strip.
    EXPECT_EQ(reel->GetCurShowSlotIdx(-RouletteTemplates::kCellHeight * 5), 0) << "past the last cell";
}

}  // namespace
