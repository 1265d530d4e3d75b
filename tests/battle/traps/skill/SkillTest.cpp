// The skill-effect base: its record, the pooled casting, the capped looping sound, the mirror and
// the way back to the pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/Skill/BlinkTrap.h"
#include "battle/traps/skill/SkillTestWorld.h"

namespace skilltest {
namespace {

using SkillTest = SkillWorld;

// Drives the skill base through its life: a record is filled, a skill is taken from the pool,
// initialised, activated and recycled. The tests watch it through shared counts, the loops of one
// sound that are playing and the skills idle in the pool, so they compare values before and after
// a step. The pool starts with two plain skills and makes more when a test casts beyond that.
TEST_F(SkillTest, RecordSettersSetOnlyTheirOwnFields) {
    Receiver* owner = MakeReceiver("owner", {0, 0});
    Receiver* target = MakeReceiver("target", {1, 0});

    // Only the two pointers are set, so each other field must show its default.
    Skill::Data bare = Skill::Data::New("x").Set(owner, target);
    EXPECT_EQ(bare.id, "x");
    EXPECT_EQ(bare.owner.Get(), owner);
    EXPECT_EQ(bare.target.Get(), target);
    for (float value : {bare.damage, bare.duration, bare.range, bare.tick, bare.delay, bare.Opt_1, bare.Opt_2})
        EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(bare.lv, 0);
    EXPECT_EQ(bare.OptInt, 0);
    EXPECT_EQ(bare.dir, 0);
    EXPECT_TRUE(bare.OptString.empty());

    // The Set overloads are told apart by their arguments: five floats are damage, duration,
    // range, tick and delay, two floats are Opt_1 and Opt_2, and a string with an int fills
    // OptString and OptInt. A chain must keep what the earlier calls set.
    Skill::Data full = Skill::Data::New("y")
                           .Set(5.0f, 2.0f, 1.5f, 0.25f, 0.1f)
                           .Set(7.0f, 8.0f)
                           .Set(std::string("opt"), 3)
                           .SetLv(2)
                           .SetDir(-1);
    EXPECT_EQ(full.owner.Get(), nullptr);
    EXPECT_EQ(full.damage, 5.0f);
    EXPECT_EQ(full.duration, 2.0f);
    EXPECT_EQ(full.range, 1.5f);
    EXPECT_EQ(full.tick, 0.25f);
    EXPECT_EQ(full.delay, 0.1f);
    EXPECT_EQ(full.Opt_1, 7.0f);
    EXPECT_EQ(full.Opt_2, 8.0f);
    EXPECT_EQ(full.OptString, "opt");
    EXPECT_EQ(full.OptInt, 3);
    EXPECT_EQ(full.lv, 2);
    EXPECT_EQ(full.dir, -1);
}

TEST_F(SkillTest, InitByIdClearsWhatAnEarlierUseLeft) {
    Receiver* owner = MakeReceiver("owner", {0, 0});
    // Nonzero values everywhere, so that a field surviving the next Init would show.
    Skill* skill = Cast(Skill::Data::New(kSilentRow).Set(9.0f, 9.0f, 9.0f, 9.0f, 9.0f).SetLv(3), {0, 0, 0});
    ASSERT_NE(skill, nullptr);

    skill->Init(kLoopRow, owner, nullptr);
    EXPECT_EQ(skill->data.id, kLoopRow);
    EXPECT_EQ(skill->data.owner.Get(), owner);
    EXPECT_EQ(skill->data.damage, 0.0f);
    EXPECT_EQ(skill->data.lv, 0);

    // With the id alone the owner falls back to null; the owner of the Init before must not
    // linger.
    skill->Init(kSilentRow);
    EXPECT_EQ(skill->data.id, kSilentRow);
    EXPECT_EQ(skill->data.owner.Get(), nullptr);
}

TEST_F(SkillTest, APooledSkillCarriesItsRowIdAndIsPlacedUnderTheSkillHolder) {
    // Taken without Init, so the id read next can only come from the pool.
    Skill* taken = PoolFactory::GenerateSkill<>(kPlain, holders->skillHoler.Get());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->data.id, kLoopRow);  // the pool's parameter, given by the factory
    EXPECT_EQ(taken->Owner()->Parent(), holders->skillHoler.Get());

    taken->Init(Skill::Data::New(kSilentRow));
    taken->Activate({1.5f, -2.0f, 0.0f});
    EXPECT_EQ(taken->position(), glm::vec3(1.5f, -2.0f, 0.0f));
    EXPECT_TRUE(taken->Owner()->ActiveInHierarchy());
}

TEST_F(SkillTest, TheFactoryRefusesATemplateWithoutASkill) {
    engine::Templates::Get().Register("Prefabs/Battle/Skill/NoSkill", [](engine::Object&) {});
    // The world loaded its prefabs before this template was registered, so they are loaded again
    // for the factory to find it. Its builder adds nothing, which leaves an object without a skill
    // component.
    ResourceMan::In()->LoadAllPrefabs("Prefabs");
    EXPECT_EQ(SkillFactory::Create("NoSkill", std::string(kLoopRow)), nullptr);
    EXPECT_GE(harness.LogLines().Count(engine::LogLevel::Error, "has no"), 1u);
}

TEST_F(SkillTest, TheLoopingSoundIsCappedAtTenOfItsIdAndAFreedPlaceIsTakenAgain) {
    std::vector<Skill*> skills;
    // All twelve stay out together. A skill over the cap is still cast and usable; it just has no
    // sound handle.
    for (int i = 0; i < 12; ++i)
        skills.push_back(Cast(Skill::Data::New(kLoopRow), {0, 0, 0}));
    ASSERT_EQ(skills.size(), 12u);
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(skills[i], nullptr);
        EXPECT_NE(skills[i]->loopSfx, nullptr) << "skill " << i;
    }
    EXPECT_EQ(skills[10]->loopSfx, nullptr);
    EXPECT_EQ(skills[11]->loopSfx, nullptr);
    EXPECT_EQ(Loops(), 10);
    harness.StepFrames(4);
    EXPECT_EQ(Loops(), 10);  // loops do not end by themselves

    // Recycling a sounding skill takes the count from 10 to 9, and the next cast brings it back to
    // 10, so the cap follows the loops playing now and not the casts made so far.
    skills[3]->Recycle();
    EXPECT_EQ(Loops(), 9);
    Skill* again = Cast(Skill::Data::New(kLoopRow), {0, 0, 0});
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->loopSfx, nullptr);
    EXPECT_EQ(Loops(), 10);

    // A silent one at the cap got no handle, so recycling it frees nobody else's place.
    skills[10]->Recycle();
    EXPECT_EQ(Loops(), 10);
}

TEST_F(SkillTest, ARowWithoutALoopingSoundStartsNone) {
    Skill* skill = Cast(Skill::Data::New(kSilentRow), {0, 0, 0});
    ASSERT_NE(skill, nullptr);
    // Loops() counts only kLoopSound, so the null handle is what rules out some other sound.
    EXPECT_EQ(skill->loopSfx, nullptr);
    EXPECT_EQ(Loops(), 0);
}

TEST_F(SkillTest, RecycleStopsTheLoopAndReturnsToThePoolOnce) {
    Skill* skill = Cast(Skill::Data::New(kLoopRow), {0, 0, 0});
    ASSERT_NE(skill, nullptr);
    // Both counts are read while the skill is out, so a change of one below is this skill alone.
    const size_t idleBefore = Idle();
    const size_t outBefore = OutPoolMan::In()->Count();
    ASSERT_EQ(Loops(), 1);

    skill->Recycle();
    EXPECT_EQ(skill->loopSfx, nullptr);
    EXPECT_EQ(Loops(), 0);
    EXPECT_EQ(Idle(), idleBefore + 1);
    EXPECT_FALSE(skill->Owner()->ActiveSelf());
    EXPECT_NE(skill->Owner()->Parent(), holders->skillHoler.Get());
    EXPECT_EQ(OutPoolMan::In()->Count(), outBefore - 1);

    skill->Recycle();  // a second one (the owner's, after the skill ended itself) changes nothing
    // One more here would mean the same object queued twice, and two later casts would then share
    // it.
    EXPECT_EQ(Idle(), idleBefore + 1);
    EXPECT_EQ(Loops(), 0);
}

TEST_F(SkillTest, TheStageEndRecyclesSkillsStillOutAndSilencesThem) {
    Skill* first = Cast(Skill::Data::New(kLoopRow), {0, 0, 0});
    Skill* second = Cast(Skill::Data::New(kLoopRow), {1, 0, 0});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(Loops(), 2);

    // Nobody calls Recycle on the two skills; ending the stage has to reach them by itself. They
    // were the two preloaded ones, so both idle again makes 2.
    stageMan->Fin();
    EXPECT_EQ(Loops(), 0);
    EXPECT_FALSE(first->Owner()->ActiveSelf());
    EXPECT_FALSE(second->Owner()->ActiveSelf());
    EXPECT_EQ(Idle(), 2u);
}

TEST_F(SkillTest, ASkillDestroyedWhileOutLeavesNoLoopBehind) {
    Skill* skill = Cast(Skill::Data::New(kLoopRow), {0, 0, 0});
    ASSERT_NE(skill, nullptr);
    ASSERT_EQ(Loops(), 1);
    // This way out skips Recycle, so the loop has to be stopped by the destruction too. Otherwise
    // it would play on and hold one of the ten places.
    engine::Object::Destroy(skill->Owner());
    harness.StepFrames(1);
    EXPECT_EQ(Loops(), 0);
}

TEST_F(SkillTest, FlipMirrorsOnlyWhenAskedAndAReusedSkillStartsUnmirrored) {
    struct Case {
        float startX;
        bool isFlip;
        float endX;
    };
    // A flip negates x and keeps its size, so 2 becomes -2 and -1 becomes 1. Without a flip a
    // mirrored skill stays mirrored; false does not mean "face right".
    const std::vector<Case> cases = {{1.0f, true, -1.0f}, {1.0f, false, 1.0f}, {-1.0f, false, -1.0f},
                                     {-1.0f, true, 1.0f}, {2.0f, true, -2.0f}};
    Skill* skill = Cast(Skill::Data::New(kSilentRow), {0, 0, 0});
    ASSERT_NE(skill, nullptr);
    for (const Case& c : cases) {
        // Flip works from the current scale, so each case sets its own start instead of inheriting
        // the last result.
        skill->SetLocalScale({c.startX, 1.0f, 1.0f});
        skill->Flip(c.isFlip);
        EXPECT_EQ(skill->localScale(), glm::vec3(c.endX, 1.0f, 1.0f)) << c.startX << " flip " << c.isFlip;
    }

    skill->SetLocalScale({-1.0f, 1.0f, 1.0f});
    skill->Recycle();
    Skill* reused = PoolFactory::GenerateSkill<>(kPlain, holders->skillHoler.Get());
    // One preloaded skill was still idle and the recycled one joined it, so taking two gets the
    // mirrored one whichever order the pool hands them out.
    Skill* other = PoolFactory::GenerateSkill<>(kPlain, holders->skillHoler.Get());
    for (Skill* taken : {reused, other}) {
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->localScale(), glm::vec3(1.0f));
    }
}

TEST_F(SkillTest, TheFolderTemplatesBuildTheirKinds) {
    // Built straight from the templates, past the pool and the factory, so only what the builders
    // set up is checked.
    engine::Object* bomb = engine::Templates::Get().Instantiate("Prefabs/Battle/Skill/Bomb");
    ASSERT_NE(bomb, nullptr);
    Bomb* kind = bomb->GetComponent<Bomb>();
    ASSERT_NE(kind, nullptr);
    ASSERT_NE(kind->col2D.Get(), nullptr);
    EXPECT_EQ(kind->col2D.Get()->Owner(), bomb);  // the copy's own circle, not the template's
    EXPECT_FALSE(kind->col2D.Get()->Enabled());

    engine::Object* blink = engine::Templates::Get().Instantiate("Prefabs/Battle/Skill/BlinkTrap");
    ASSERT_NE(blink, nullptr);
    EXPECT_NE(blink->GetComponent<BlinkTrap>(), nullptr);
}

}  // namespace
}  // namespace skilltest
