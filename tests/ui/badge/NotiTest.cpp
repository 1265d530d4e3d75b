// The live badge: which hub answers light its dot, for an unbound badge and for one bound to an
// item, and how a bound badge follows its item going quiet or being swapped for another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/rules/NotiMan.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "ui/badge/Noti.h"
#include "ui/badge/NotifierIcon.h"

namespace {

using UI::Noti;

// ShopGetsNewPackage and PlayedTutorialPvp: the hub's own check of the first sends nothing and of
// the second only warns without a save, so every answer a test sees is one it sent.
constexpr NotiConKind kA = NotiConKind::ShopGetsNewPackage;
constexpr NotiConKind kB = NotiConKind::PlayedTutorialPvp;

class NotiTest : public ::testing::Test {
protected:
    NotiTest() { NotiMan::In()->Init(); }

    // A badge built inactive so its settings are in place before its creation hook.
    Noti* Make(std::vector<NotiConKind> kinds, const std::string& targetId = "", int32_t targetIdx = -1) {
        engine::Object* root = engine::Object::Create("Badge");
        root->SetActive(false);
        engine::Object* dot = engine::Object::Create("Dot", root);
        auto* icon = dot->AddComponent<UI::NotifierIcon>();
        auto* badge = root->AddComponent<Noti>();
        badge->kinds = std::move(kinds);
        badge->targetId = targetId;
        badge->targetIdx = targetIdx;
        badge->icon = icon;
        root->SetActive(true);
        return badge;
    }
    static bool Lit(const Noti* badge) { return badge->icon->Owner()->ActiveSelf(); }
    static void Send(NotiConKind kind, bool on, bool targeted = false, const std::string& id = "",
                     int32_t idx = -1) {
        NotiMan::In()->ChangeCondition(kind, on, targeted, id, idx);
    }

    engine::testing::Harness harness;
};

TEST_F(NotiTest, UnboundBadgeFollowsUntargetedAnswersAndARepeatDoesNotRefresh) {
    Noti* badge = Make({kA});
    EXPECT_FALSE(Lit(badge));
    Send(kA, true);
    EXPECT_TRUE(Lit(badge));

    badge->icon->Show(false);  // hidden behind the badge's back: a refresh would show it again
    Send(kA, true);
    EXPECT_FALSE(Lit(badge)) << "an identical answer changes nothing";

    Send(kA, false);
    EXPECT_FALSE(Lit(badge));
    Send(kA, true, true, "A");  // targeted answers are not for an unbound badge
    EXPECT_FALSE(badge->GetState(kA));
}

TEST_F(NotiTest, TargetFiltersPickOnlyAnswersNamingTheBadgesItem) {
    struct Case {
        const char* name;
        std::string badgeId;
        int32_t badgeIdx;
        std::string sentId;
        int32_t sentIdx;
        bool lit;
    };
    const std::vector<Case> cases = {
        {"same id", "A", -1, "A", -1, true},
        {"other id", "A", -1, "B", -1, false},
        {"id wins over a matching index", "A", 2, "B", 2, false},
        {"same index", "", 2, "", 2, true},
        {"other index", "", 2, "", 3, false},
        {"index -1 names nothing", "", 2, "", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Noti* badge = Make({kA}, c.badgeId, c.badgeIdx);
        Send(kA, true, true, c.sentId, c.sentIdx);
        EXPECT_EQ(Lit(badge), c.lit);
        Send(kA, true);  // the round's summary: only what the round named stays lit
        EXPECT_EQ(Lit(badge), c.lit);
        Send(kA, true);  // a round that named nothing
        EXPECT_FALSE(Lit(badge));
    }
}

TEST_F(NotiTest, TwoKindsShowTheDotWhileEitherIsOn) {
    Noti* badge = Make({kA, kB});
    Send(kA, true);
    Send(kB, true);
    EXPECT_TRUE(Lit(badge));
    Send(kA, false);
    EXPECT_TRUE(Lit(badge));
    Send(kB, false);
    EXPECT_FALSE(Lit(badge));
    Send(kB, true);
    EXPECT_TRUE(Lit(badge));
}

TEST_F(NotiTest, BoundBadgeTurnsOffWhenARoundNoLongerNamesItsItem) {
    Noti* slot = Make({kA}, "A");
    Noti* tab = Make({kA});
    // Round one: A and B are free.
    Send(kA, true, true, "A");
    Send(kA, true, true, "B");
    Send(kA, true);
    EXPECT_TRUE(Lit(slot));
    EXPECT_TRUE(Lit(tab));
    // Round two: A was taken, B is still free; the summary stays on.
    Send(kA, true, true, "B");
    Send(kA, true);
    EXPECT_FALSE(Lit(slot));
    EXPECT_TRUE(Lit(tab));
    // Round three: A free again.
    Send(kA, true, true, "A");
    Send(kA, true);
    EXPECT_TRUE(Lit(slot));
}

TEST_F(NotiTest, RetargetedSlotStartsWithItsNewItemsState) {
    Noti* slot = Make({kA}, "A");
    Send(kA, true, true, "A");
    Send(kA, true);
    ASSERT_TRUE(Lit(slot));
    slot->SetTarget("B", -1);  // the hub's own check sends nothing for this kind: B is quiet
    EXPECT_FALSE(Lit(slot));
    Send(kA, true, true, "B");
    EXPECT_TRUE(Lit(slot));
}

TEST_F(NotiTest, DisabledBadgeHearsNothingAndKeepsItsDotForTheNextEnable) {
    Noti* badge = Make({kA});
    Send(kA, true);
    badge->Owner()->SetActive(false);
    Send(kA, false);
    EXPECT_TRUE(badge->GetState(kA));
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, NotiMan::kNeverRegistered), 0u);
    badge->Owner()->SetActive(true);
    EXPECT_TRUE(Lit(badge));
}

TEST_F(NotiTest, KindsNotListenedToReadOffWithAnErrorAndAnIdleBadgeNeverShows) {
    Noti* badge = Make({kA});
    EXPECT_FALSE(badge->GetState(kB));
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "구독안된 노티 PlayedTutorialPvp"), 1u);

    Noti* idle = Make({});
    Send(kA, true);
    Send(kB, true);
    EXPECT_FALSE(Lit(idle));
}

}  // namespace
