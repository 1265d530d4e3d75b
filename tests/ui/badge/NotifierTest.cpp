// The older badge registry: condition matching, the radio focus per level, and the badges' dots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "ui/badge/Notifier.h"
#include "ui/badge/NotifierGroup.h"
#include "ui/badge/NotifierMan.h"
#include "ui/badge/Notify.h"

namespace {

using UI::NotifierMan;
using Cond = NotifierMan::Condition;

// The manager is one shared instance, so each test brackets its use with Init and Finish to keep
// conditions and badge registrations out of the next test. The harness is a member: it is built
// before the constructor body calls Init and torn down only after the destructor body has called
// Finish.
class NotifierTest : public ::testing::Test {
protected:
    NotifierTest() { Man().Init(); }
    ~NotifierTest() override { Man().Finish(); }
    static NotifierMan& Man() { return NotifierMan::In(); }

    // A badge with its dot, built inactive so the settings are in place before it is enabled.
    UI::Notifier* Make(const std::string& dataId, const std::string& notifyData, bool retain = false) {
        engine::Object* root = engine::Object::Create("Notifier");
        root->SetActive(false);
        engine::Object* dot = engine::Object::Create("Dot", root);
        auto* badge = root->AddComponent<UI::Notifier>();
        badge->icon = dot;
        badge->notifyData = notifyData;
        badge->retainOnClick = retain;
        badge->SetDataId(dataId);
        root->SetActive(true);
        return badge;
    }
    // Reads the dot's own active flag, so the answer does not depend on whether the badge's
    // parents are active.
    static bool Lit(const UI::Notifier* badge) { return badge->icon->ActiveSelf(); }

    engine::testing::Harness harness;
};

// One stored condition with two entries is queried with varying data. Without partial the tables
// must be equal; with it, every queried pair must be in the condition, so kind=gift passes while
// kind=gift, slot=2 fails on the slot.
TEST_F(NotifierTest, CheckNotifyMatchesWholeOrPartialTables) {
    Man().AddCondition("mail", {{"kind", "gift"}, {"slot", "1"}});
    struct Case {
        const char* name;
        Cond data;
        bool partial;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"empty data: any condition", {}, false, true},
        {"equal table", {{"kind", "gift"}, {"slot", "1"}}, false, true},
        {"subset needs partial", {{"kind", "gift"}}, false, false},
        {"subset with partial", {{"kind", "gift"}}, true, true},
        {"different value", {{"kind", "gift"}, {"slot", "2"}}, true, false},
        {"key the condition lacks", {{"owner", "x"}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Man().CheckNotify("mail", c.data, c.partial), c.expected);
    }
    // Empty data matches any condition, but an id with none stored has nothing to match. The
    // warning count covers this call and the lookup after it, so the two together must log exactly
    // once.
    EXPECT_FALSE(Man().CheckNotify("daily", {}, false));
    EXPECT_EQ(Man().GetConditions("daily"), nullptr);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning,
                                       "[Notify] Cannot Found Data! - notifier dataId : daily"),
              1u);
}

TEST_F(NotifierTest, BadgeLightsOnItsConditionAndTakingTheFocusConsumesIt) {
    UI::Notifier* gift = Make("mail", R"({"kind": "gift"})");
    UI::Notifier* other = Make("mail", R"({"kind": "news"})");
    EXPECT_FALSE(Lit(gift));
    // Adding stores the condition; the dots are checked only after ApplyNotify has run for the id.
    UI::Notify::Addnotify(UI::Notify::Id::mail, {{"kind", "gift"}});
    UI::Notify::ApplyNotify(UI::Notify::Id::mail);
    EXPECT_TRUE(Lit(gift));
    EXPECT_FALSE(Lit(other));

    // Same level: the focus moves like a radio group, and the consumed condition is gone.
    Man().SetFocusEx("mail", other);
    // The other badge took the focus first, so this call has a focus to take away. The gift badge
    // was made without retain, so focusing it removes the matching condition.
    Man().SetFocusEx("mail", gift);
    EXPECT_TRUE(gift->focused());
    EXPECT_FALSE(other->focused());
    EXPECT_FALSE(Lit(gift));
    // The id keeps an empty list here, unlike an id without any conditions, whose lookup gives
    // null.
    EXPECT_TRUE(Man().GetConditions("mail")->empty());
}

TEST_F(NotifierTest, RetainedConditionSurvivesTheFocusAndBadDataIsLoggedNotFatal) {
    UI::Notifier* kept = Make("daily", R"({"q": "1"})", true);
    Man().AddCondition("daily", {{"q", "1"}});
    Man().RefreshAll("daily");
    kept->SetFocus(true);
    // The focus alone darkens the dot: the condition is still stored, and the dot lights again
    // once the focus is dropped and the id refreshed.
    EXPECT_FALSE(Lit(kept));
    EXPECT_EQ(Man().GetConditions("daily")->size(), 1u);
    kept->SetFocus(false);
    Man().RefreshAll("daily");
    EXPECT_TRUE(Lit(kept));

    // The retained q=1 condition is still stored, so this badge lights as Make enables it, with no
    // RefreshAll in between.
    UI::Notifier* broken = Make("daily", "{not json");
    EXPECT_TRUE(broken->data().empty());
    EXPECT_TRUE(Lit(broken)) << "empty data matches any condition";

    // Deactivating the owner must take the badge out of the registry, or a later refresh would
    // still reach it.
    kept->Owner()->SetActive(false);
    EXPECT_FALSE(Man().IsRegistered("daily", kept));
}

TEST_F(NotifierTest, GroupLightsWhileAnyOfItsIdsHasACondition) {
    engine::Object* root = engine::Object::Create("Group");
    root->SetActive(false);
    engine::Object* dot = engine::Object::Create("Dot", root);
    auto* group = root->AddComponent<UI::NotifierGroup>();
    group->icon = dot;
    group->dataIds = {"mail", "daily"};
    root->SetActive(true);
    EXPECT_FALSE(dot->ActiveSelf());
    // Only the second of the two ids gets a condition, which shows that one is enough for the
    // group.
    Man().AddCondition("daily", {{"q", "1"}});
    Man().RefreshAll("daily");
    EXPECT_TRUE(dot->ActiveSelf());
    group->SetFocus(true);
    EXPECT_FALSE(dot->ActiveSelf());
    // The enum name must convert to the exact string used as the badge's data id, since conditions
    // added by enum are matched with badges registered by string.
    EXPECT_EQ(UI::NotifyEx::ToId(UI::Notify::Id::skillLv), "skillLv");
}

}  // namespace
