// BuffContainer and Buff::BuffBase: renewal against Duplicate, the oldest buff first, the Timeout
// countdown on game speed, the backwards step, emptying the list, and kinds that cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/world/GTimer.h"
#include "battle/world/buff/BuffTestDoubles.h"
#include "engine/base/Log.h"

namespace bufftest {
namespace {

using Buff::BuffTag;
using Buff::Kind;

// A listed reference whose buff is gone shows as -1, so a stale entry fails a comparison of powers
// instead of being skipped or dereferenced.
std::vector<float> Powers(const BuffContainer& container) {
    std::vector<float> powers;
    for (const auto& buff : container.buffs)
        powers.push_back(buff.Get() != nullptr ? buff->data.power : -1.0f);
    return powers;
}

// Whether a record adds or renews depends on its own tags, not on those of the buffs already
// listed. In the third case the slows 1 and 2 are listed when a record without Duplicate brings 3.
// It overwrites the first and keeps its place, giving 3, 2.
TEST_F(BuffTest, DuplicateAlwaysAddsWhileOtherRecordsRenewTheOldestOfTheirKind) {
    struct Given {
        Kind kind;
        BuffTag tags;
        float power;
    };
    struct Case {
        const char* name;
        std::vector<Given> records;
        std::vector<float> powers;  // the listed buffs' powers, oldest first
    };
    const BuffTag slowDup = BuffTag::Duplicate | BuffTag::Timeout;
    const Case cases[] = {
        {"two duplicated slows", {{Kind::Slow, slowDup, 1}, {Kind::Slow, slowDup, 2}}, {1, 2}},
        {"two single attack-ups",
         {{Kind::AtkUp, BuffTag::Single, 1}, {Kind::AtkUp, BuffTag::Single, 2}},
         {2}},
        {"a plain record after duplicates renews the oldest",
         {{Kind::Slow, slowDup, 1}, {Kind::Slow, slowDup, 2}, {Kind::Slow, BuffTag::Timeout, 3}},
         {3, 2}},
        {"a duplicate after a plain one", {{Kind::Slow, BuffTag::None, 1}, {Kind::Slow, slowDup, 2}}, {1, 2}},
        {"other kinds never renew each other",
         {{Kind::Slow, BuffTag::None, 1}, {Kind::SlowTr, BuffTag::None, 2}},
         {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh unit for each case keeps buffs and probe counts from one case out of the next.
        BuffedUnit* unit = MakeUnit();
        BuffContainer& container = *unit->buffs;
        for (const Given& g : c.records) {
            Buff::BuffBase* returned = container.TakeBuff(Record(g.kind, g.tags, g.power, unit));
            ASSERT_NE(returned, nullptr);
            EXPECT_TRUE(container.HasBuff(returned));
            EXPECT_FLOAT_EQ(returned->data.power, g.power) << "each call returns the buff it made or renewed";
        }
        EXPECT_EQ(Powers(container), c.powers);
        EXPECT_EQ(unit->Owner()->GetComponents<Buff::BuffBase>().size(), c.powers.size())
            << "a renewal keeps the one component";
        // Every record must end up as either one activation or one update. The third case has
        // three records and two buffs, so two activations and one update are expected.
        int activations = 0, updates = 0;
        for (const auto& buff : container.buffs) {
            EXPECT_TRUE(buff->isActivated);
            activations += Probe(buff.Get())->activations;
            updates += Probe(buff.Get())->updates;
        }
        EXPECT_EQ(activations, static_cast<int>(c.powers.size())) << "a renewal does not activate again";
        EXPECT_EQ(activations + updates, static_cast<int>(c.records.size()));
    }
}

TEST_F(BuffTest, GetBuffGivesTheOldestOfAKindUntilItIsRemoved) {
    BuffedUnit* unit = MakeUnit();
    BuffContainer& container = *unit->buffs;
    // Both slows carry Duplicate, since a second record without it would renew the first and leave
    // nothing to fall back on after the removal.
    Buff::BuffBase* first = container.TakeBuff(Record(Kind::Slow, BuffTag::Duplicate, 1, unit));
    Buff::BuffBase* second = container.TakeBuff(Record(Kind::Slow, BuffTag::Duplicate, 2, unit));
    Buff::BuffBase* other = container.TakeBuff(Record(Kind::Wind, BuffTag::None, 3, unit));
    EXPECT_EQ(container.GetBuff(Kind::Slow), first);
    EXPECT_EQ(container.GetBuff(Kind::Wind), other);
    EXPECT_EQ(container.GetBuff(Kind::Freeze), nullptr);
    EXPECT_FALSE(container.HasBuff(nullptr));

    // Removal takes effect at once, without a frame in between: the lookup moves on to the next
    // slow, and the remaining buffs keep their order.
    first->Remove();
    EXPECT_EQ(container.GetBuff(Kind::Slow), second);
    EXPECT_FALSE(container.HasBuff(first));
    EXPECT_EQ(Powers(container), (std::vector<float>{2, 3}));
}

// Frames of 1/60 s until a Timeout buff of 0.105 s of game time runs out, per speed step.
TEST_F(BuffTest, TimeoutRunsOnGameSpeed) {
    struct Case {
        SpeedMode mode;
        int frames;  // 0: never
    };
    // At x1 the 0.105 s last 6.3 frames, so the buff goes in the seventh. The higher modes are not
    // plain multiples: doubling the speed would need 3.15 frames and end in the fourth, while x2
    // is expected to take five.
    const Case cases[] = {
        {SpeedMode::x0, 0}, {SpeedMode::x1, 7}, {SpeedMode::x2, 5}, {SpeedMode::x3, 4}, {SpeedMode::x4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GTimer::In()->SetMode(c.mode, true);
        BuffedUnit* unit = MakeUnit();
        Buff::BuffBase* timed = unit->buffs->TakeBuff(Record(Kind::Shock, BuffTag::Timeout, 0, unit, 0.105f));
        // It has the same duration as the timed buff but no Timeout tag, so its survival shows
        // that the tag starts the countdown and not the duration.
        Buff::BuffBase* lasting = unit->buffs->TakeBuff(Record(Kind::DmgTr, BuffTag::None, 0, unit, 0.105f));
        // Read when it is removed: the component is freed at the end of that frame.
        int deactivatedOnRemoval = -1;
        timed->onRemoved.Add([&deactivatedOnRemoval](Buff::BuffBase* removed) {
            deactivatedOnRemoval = Probe(removed)->deactivations;
        });
        // The reference turns false once the component is freed, which makes it usable as the
        // loop's condition where a plain pointer would dangle. The limit of 600 frames ends the
        // loop for x0, where the buff stays.
        const engine::Ref<Buff::BuffBase> timedRef = timed;
        int frames = 0;
        while (timedRef && frames < 600) {
            harness.StepFrames(1);
            ++frames;
        }
        if (c.frames == 0) {
            EXPECT_TRUE(timedRef) << "stopped game time never runs a buff out";
            // The countdown works on the record's own duration, so an unchanged value shows that
            // no part of it was used up. The plain pointer may be read here because the buff is
            // still alive.
            EXPECT_FLOAT_EQ(timed->data.duration, 0.105f);
        } else {
            EXPECT_EQ(frames, c.frames);
            EXPECT_EQ(deactivatedOnRemoval, 1);
            EXPECT_EQ(unit->buffs->buffs.size(), 1u);
        }
        EXPECT_EQ(unit->buffs->GetBuff(Kind::DmgTr), lasting) << "only Timeout buffs run out";
        unit->buffs->CleanBuffs();
    }
}

// Callbacks are added to each buff and note its power, so the order 3, 2, 1 records the order of
// removal. The second CleanBuffs must find an empty list and call nobody again.
TEST_F(BuffTest, CleanBuffsRunsEveryCallbackOnceNewestFirst) {
    BuffedUnit* unit = MakeUnit();
    BuffContainer& container = *unit->buffs;
    std::vector<float> heard;  // the givers' callbacks, by the power of the buff removed
    std::vector<ProbeBuff*> probes;
    for (float power : {1.0f, 2.0f, 3.0f}) {
        Buff::BuffBase* buff = container.TakeBuff(Record(Kind::Slow, BuffTag::Duplicate, power, unit));
        buff->onRemoved.Add([&heard](Buff::BuffBase* removed) { heard.push_back(removed->data.power); });
        probes.push_back(Probe(buff));
    }
    container.CleanBuffs();
    container.CleanBuffs();
    EXPECT_EQ(heard, (std::vector<float>{3, 2, 1}));
    // The removed probes are still readable because no frame has been stepped since. A StepFrames
    // before this loop would free them.
    for (ProbeBuff* probe : probes) {
        EXPECT_EQ(probe->deactivations, 1);
        EXPECT_FALSE(probe->isActivated);
        EXPECT_TRUE(probe->IsDestroyed());
    }
    EXPECT_TRUE(container.buffs.empty());
    EXPECT_TRUE(unit->Owner()->GetComponents<Buff::BuffBase>().empty());
}

TEST_F(BuffTest, EachOfTheThreeOwnerCallsEmptiesTheContainer) {
    // The three calls share one signature, so a pointer to member runs the same check on each.
    // Activate is among them, which means a container put back into use starts without its former
    // buffs.
    for (void (BuffContainer::*empty)() :
         {&BuffContainer::Fin, &BuffContainer::Activate, &BuffContainer::DeActivate}) {
        BuffedUnit* unit = MakeUnit();
        Buff::BuffBase* buff = unit->buffs->TakeBuff(Record(Kind::AtkUp, BuffTag::None, 1, unit));
        int heard = 0;
        buff->onRemoved.Add([&heard](Buff::BuffBase*) { ++heard; });
        ((*unit->buffs).*empty)();
        EXPECT_EQ(heard, 1);
        EXPECT_TRUE(unit->buffs->buffs.empty());
    }
}

// The walk goes from newest to oldest over the list as it was at the start. With live indices,
// removing the oldest and adding one would move the newest from place 4 to place 3, where the walk
// would step it again.
TEST_F(BuffTest, TheStepWalksTheListAsItStoodWhateverTheStepsRemove) {
    BuffedUnit* unit = MakeUnit();
    BuffContainer& container = *unit->buffs;
    ProbeBuff* oldest = Probe(container.TakeBuff(Record(Kind::Slow, BuffTag::Duplicate, 1, unit)));
    ProbeBuff* middle = Probe(container.TakeBuff(Record(Kind::Slow, BuffTag::Duplicate, 2, unit)));
    ProbeBuff* disabled = Probe(container.TakeBuff(Record(Kind::Slow, BuffTag::Duplicate, 3, unit)));
    ProbeBuff* idle = Probe(container.TakeBuff(Record(Kind::Slow, BuffTag::Duplicate, 4, unit)));
    ProbeBuff* newest = Probe(container.TakeBuff(Record(Kind::Slow, BuffTag::Duplicate, 5, unit)));
    // A disabled component and a deactivated buff are both passed over by the step, yet neither
    // leaves the list, as the powers 3 and 4 below show.
    disabled->SetEnabled(false);
    idle->DeActivate();
    // The newest removes the oldest and adds a buff: the middle one must step exactly once, the
    // newcomer not before the next frame.
    ProbeBuff* added = nullptr;
    newest->onStep = [&](ProbeBuff&) {
        oldest->Remove();
        added = Probe(container.TakeBuff(Record(Kind::Slow, BuffTag::Duplicate, 6, unit)));
    };
    // Process is called directly so that exactly one walk runs and nothing is freed between the
    // walks, which keeps the removed probes readable.
    container.Process();
    EXPECT_EQ(newest->steps, 1);
    EXPECT_EQ(middle->steps, 1);
    // The oldest was due last and had been removed by then, so a buff taken off during the walk
    // must be skipped even though it was present at the start.
    EXPECT_EQ(oldest->steps, 0);
    EXPECT_EQ(disabled->steps, 0);
    EXPECT_EQ(idle->steps, 0);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->steps, 0);
    EXPECT_EQ(Powers(container), (std::vector<float>{2, 3, 4, 5, 6}));

    // A buff that removes itself and the one before it in its step.
    newest->onStep = [&](ProbeBuff& self) {
        idle->Remove();
        self.Remove();
    };
    // The newcomer is now part of the list and steps first. The newest then removes itself and its
    // neighbour, and the walk must still reach the middle one.
    container.Process();
    EXPECT_EQ(added->steps, 1);
    EXPECT_EQ(newest->steps, 2);
    EXPECT_EQ(middle->steps, 2);
    EXPECT_EQ(Powers(container), (std::vector<float>{2, 3, 6}));
}

TEST_F(BuffTest, ABuffDestroyedByOtherMeansIsDroppedUnheard) {
    BuffedUnit* unit = MakeUnit();
    BuffContainer& container = *unit->buffs;
    // Five seconds cannot run out in the two frames stepped below, so the buff's disappearance is
    // due to the destruction and not to its Timeout.
    Buff::BuffBase* buff = container.TakeBuff(Record(Kind::Freeze, BuffTag::Timeout, 0, unit, 5));
    int heard = 0;
    buff->onRemoved.Add([&heard](Buff::BuffBase*) { ++heard; });
    engine::Component::Destroy(buff);
    // The lookup already ignores the destroyed buff before any frame has passed, while the emptied
    // list is checked after the container has had its steps.
    EXPECT_EQ(container.GetBuff(Kind::Freeze), nullptr);
    harness.StepFrames(2);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(container.buffs.empty());
    // Removing twice, also from inside its own removal, takes nothing back twice.
    Buff::BuffBase* again = container.TakeBuff(Record(Kind::Freeze, BuffTag::None, 0, unit));
    // The callback calls Remove on the buff that is being removed. The buff must already count as
    // removed by then, or the two would call each other without end.
    again->onRemoved.Add([&heard](Buff::BuffBase* removed) {
        ++heard;
        removed->Remove();
    });
    again->Remove();
    again->Remove();
    EXPECT_EQ(Probe(again)->deactivations, 1);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(container.buffs.empty());
}

TEST_F(BuffTest, AKindThatCannotBeMadeGivesNullAndAnErrorLine) {
    BuffedUnit* unit = MakeUnit();
    // This leaves a valid kind without a factory, which is a different failure from the number 42,
    // which is no kind at all, and each has its own error line.
    Buff::BuffBase::UnregisterFactory(Kind::Paralysis);
    struct Case {
        const char* name;
        Kind kind;
        const char* logged;
    };
    const Case cases[] = {
        {"no class registered", Kind::Paralysis, "buff kind Paralysis has no buff class registered"},
        {"outside the kinds", static_cast<Kind>(42), "buff kind 42 does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TakeBuff and AddNewBuff are separate ways in, and each must report the failure itself,
        // hence two equal lines for each case.
        EXPECT_EQ(unit->buffs->TakeBuff(Record(c.kind, BuffTag::None, 1, unit)), nullptr);
        EXPECT_EQ(unit->buffs->AddNewBuff(Record(c.kind, BuffTag::Duplicate, 1, unit)), nullptr);
        EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, c.logged), 2u);
    }
    EXPECT_TRUE(unit->buffs->buffs.empty());

    // This container was added without being bound to a unit. Taking a buff must then fail with an
    // error line, and stepping or cleaning it must do no harm.
    BuffContainer* unbound = engine::Object::Create("Loose")->AddComponent<BuffContainer>();
    EXPECT_EQ(unbound->TakeBuff(Record(Kind::Slow, BuffTag::None, 1, unit)), nullptr);
    EXPECT_TRUE(harness.LogLines().Contains("buff Slow has no unit to go on"));
    unbound->Process();
    unbound->CleanBuffs();
}

TEST_F(BuffTest, TheRegistrationListRefusesDuplicatesAndStrangers) {
    EXPECT_FALSE(Buff::BuffBase::RegisterKind<ProbeBuff>(Kind::Slow));
    EXPECT_TRUE(harness.LogLines().Contains("buff kind Slow is registered twice"));
    EXPECT_FALSE(Buff::BuffBase::RegisterKind<ProbeBuff>(static_cast<Kind>(11)));
    EXPECT_FALSE(Buff::BuffBase::RegisterFactory(Kind::Wind, nullptr));
    // A kind can be registered again once its factory is gone, so the refusal depends on the
    // present entry. The last call also puts Wind back into the list.
    Buff::BuffBase::UnregisterFactory(Kind::Wind);
    EXPECT_FALSE(Buff::BuffBase::GetFactory(Kind::Wind));
    EXPECT_TRUE(Buff::BuffBase::RegisterKind<ProbeBuff>(Kind::Wind));
}

TEST_F(BuffTest, AMonsterWeakensTheSlowsItTakesByItsSlowResist) {
    struct Case {
        float resist;
        Kind kind;
        float power;  // of a record of power 20
    };
    // The resist is a percentage taken off the power: 20 at 37.5 leaves 20 × 0.625 = 12.5. It
    // applies to Slow alone among the kinds tried, so SlowTr and MovSpdUp keep 20 at a resist of
    // 50.
    const Case cases[] = {
        {0, Kind::Slow, 20},        {50, Kind::Slow, 10},   {100, Kind::Slow, 0},
        {37.5f, Kind::Slow, 12.5f}, {50, Kind::SlowTr, 20}, {50, Kind::MovSpdUp, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.resist) + " " + engine::ToString(c.kind));
        TestMonster* monster = MakeMonster(c.resist);
        BuffContainer* container = monster->battle->buffCon();
        Buff::BuffBase* buff = container->TakeBuff(Record(c.kind, BuffTag::Duplicate, 20, monster));
        ASSERT_NE(buff, nullptr) << "a slow weakened to nothing is still a buff";
        EXPECT_FLOAT_EQ(buff->data.power, c.power);
        EXPECT_EQ(container->buffs.size(), 1u);
    }
    // A target that is no monster keeps the record's power.
    TestMonster* monster = MakeMonster(50);
    BuffedUnit* other = MakeUnit("Trap");
    // The container belongs to a monster with resist 50, but the record names another unit. The
    // power stays 20, so the resist is read from the record's target and not from the container's
    // owner.
    Buff::BuffBase* buff = monster->battle->buffCon()->TakeBuff(Record(Kind::Slow, BuffTag::None, 20, other));
    ASSERT_NE(buff, nullptr);
    EXPECT_FLOAT_EQ(buff->data.power, 20);
}

}  // namespace
}  // namespace bufftest
