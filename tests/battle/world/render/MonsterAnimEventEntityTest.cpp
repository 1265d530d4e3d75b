// The animation events of a monster: "fx_" and "sfx_" dispatch before the handlers, effects at the
// body or on a bone, the melee hit that never asks for the Fire active, the Fire active that
// replaces the bullet while it is ready, walk pulses that count only in Move, and the skill
// spawns of the first and second active with their parameter record.
#include "battle/world/MonsterAnimEventEntity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/world/render/RenderTestKit.h"
#include "data/tables/Bullet.h"

namespace {

using Fsm::State;
using rendertest::Rig;

class MonsterAnimEventTest : public rendertest::RenderWorld {};

TEST_F(MonsterAnimEventTest, EffectAndSoundPrefixesAreDispatchedBeforeTheHandlers) {
    struct Case {
        const char* event;
        const char* effect;  // the effect shown, or empty
        std::vector<std::string> sounds;
        int melee;
    };
    const Case cases[] = {
        {"fx_mon_attack_swipe", "fx_mon_attack_swipe", {}, 0},
        {"die_sfx_01", "", {"41101"}, 0},
        {"die_sfx_02", "", {"41101"}, 0},
        // Holds "sfx_", so it is a sound event; only the death sound plays.
        {"attack_sfx_01", "", {}, 0},
        {"move_sfx_die", "", {}, 0},
        // "fx_" only counts at the start; the name runs the handler of that name or nothing.
        {"attack_hit_01", "", {}, 1},
        {"xfx_mon_stun", "", {}, 0},
        {"no_such_event", "", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Rig rig = Make("m101");
        const size_t before = EffectsOut();
        rig.events->OnAnimEventCall(c.event);
        const size_t shown = EffectsOut() - before;
        EXPECT_EQ(shown, *c.effect != '\0' ? 1u : 0u);
        if (*c.effect != '\0') {
            EXPECT_EQ(Shown(c.effect).size(), 1u);
        }
        EXPECT_EQ(rig.events->sounds, c.sounds);
        EXPECT_EQ(rig.events->melee, c.melee);
    }
    // An unknown name is reported once, not at every pass.
    Rig rig = Make("m101");
    rig.events->OnAnimEventCall("no_such_event");
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning,
                                       "no handler for the animation event no_such_event"),
              1u);
}

TEST_F(MonsterAnimEventTest, AMonsterWithoutADeathSoundPlaysNone) {
    Rig rig = Make("m101");
    Tables::MonsterData& row = const_cast<Tables::MonsterData&>(*rig.monster->tbl());
    row.sfxDie.clear();
    rig.events->OnAnimEventCall("die_sfx_01");
    EXPECT_TRUE(rig.events->sounds.empty());
}

TEST_F(MonsterAnimEventTest, EffectsStartAtTheBodyOrOnTheirRowsBone) {
    Rig rig = Make("m111");
    rig.render->PlayAnimation("idle", true, nullptr);
    harness.StepFrames(1);
    const glm::vec3 head = rig.skeleton->GetBoneWorldPosition("head");

    // No bone: at the body, staying where it started.
    rig.events->DoFx("fx_mon_attack_swipe");
    ASSERT_EQ(Shown("fx_mon_attack_swipe").size(), 1u);
    ParticleFx* swipe = Shown("fx_mon_attack_swipe")[0];
    EXPECT_NEAR(swipe->position().y, rig.Child("body").Position().y, 1e-4f);
    EXPECT_FALSE(swipe->IsFollowing());
    const glm::vec3 swipeAt = swipe->position();

    // A bone without following: at the bone.
    rig.events->DoFx("fx_mon_attack_muzzle");
    ASSERT_EQ(Shown("fx_mon_attack_muzzle").size(), 1u);
    ParticleFx* muzzle = Shown("fx_mon_attack_muzzle")[0];
    EXPECT_NEAR(muzzle->position().x, head.x, 1e-4f);
    EXPECT_NEAR(muzzle->position().y, head.y, 1e-4f);
    EXPECT_FALSE(muzzle->IsFollowing());

    // A bone it follows: it moves with the monster.
    rig.events->DoFx("fx_mon_m111_cast");
    ASSERT_EQ(Shown("fx_mon_m111_cast").size(), 1u);
    ParticleFx* cast = Shown("fx_mon_m111_cast")[0];
    EXPECT_TRUE(cast->IsFollowing());
    rig.object->Tf().SetPosition({4.0f, controllertest::FloorY(0), 0.0f});
    harness.StepFrames(2);
    const glm::vec3 movedHead = rig.skeleton->GetBoneWorldPosition("head");
    // Within the head's motion of one frame of the idle animation.
    EXPECT_NEAR(cast->position().x, movedHead.x, 0.02f);
    EXPECT_NEAR(cast->position().y, movedHead.y, 0.02f);
    EXPECT_NEAR(swipe->position().x, swipeAt.x, 1e-4f) << "the boneless effect stayed";

    // An id without a Fx row shows nothing.
    const size_t before = EffectsOut();
    rig.events->DoFx("fx_not_in_the_table");
    EXPECT_EQ(EffectsOut(), before);
}

TEST_F(MonsterAnimEventTest, TheHitEventMeleesFiresTheReadyFireActiveOrTheBullet) {
    struct Case {
        const char* name;
        const char* id;
        bool fireReady;
        int melee;
        bool asksFire;
        const char* bullet;  // the bullet template fired, or empty
    };
    const Case cases[] = {
        // Melee: the Fire active is never consulted, even when one is ready.
        {"melee", "m101", true, 1, false, ""},
        {"ranged, Fire ready", "m204", true, 0, true, ""},
        {"ranged, Fire cooling", "m204", false, 0, true, "RivetBullet"},
        {"ranged without actives", "m104", false, 0, true, "PebbleBullet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig = Make(c.id);
        rig.actives->has = {MonsterActiveCondition::Fire};
        if (c.fireReady) rig.actives->ready = {MonsterActiveCondition::Fire};
        rig.events->OnAnimEventCall("attack_hit_01");
        EXPECT_EQ(rig.events->melee, c.melee);
        EXPECT_EQ(rig.actives->asked, c.asksFire
                                          ? std::vector<MonsterActiveCondition>{MonsterActiveCondition::Fire}
                                          : std::vector<MonsterActiveCondition>{});
        if (*c.bullet == '\0') {
            EXPECT_TRUE(rig.events->shots.empty());
            continue;
        }
        ASSERT_EQ(rig.events->shots.size(), 1u);
        EXPECT_EQ(rig.events->shots[0].bulletTemplate, Tables::Bullet::Get(c.bullet)->prefabName);
        EXPECT_EQ(rig.events->shots[0].from, rig.monster->fireTrf());
        EXPECT_NE(rig.events->shots[0].from, nullptr);
    }
}

TEST_F(MonsterAnimEventTest, ARangedMonsterWhoseBulletRowIsMissingFiresNothing) {
    Rig rig = Make("m104");
    const_cast<Tables::MonsterData&>(*rig.monster->tbl()).bullet = "NoSuchBullet";
    rig.events->OnAnimEventCall("attack_hit_01");
    EXPECT_TRUE(rig.events->shots.empty());
    EXPECT_GE(harness.LogLines().Count(engine::LogLevel::Error, "no bullet to fire"), 1u);
}

TEST_F(MonsterAnimEventTest, WalkPulsesCountOnlyInMove) {
    struct Case {
        State state;
        float afterPlay;  // horizontal input after move_play_01, starting from standing
        float afterStop;  // after move_stop_01, starting from walking right
    };
    const Case cases[] = {{State::Move, 1.0f, 0.0f},
                          {State::Idle, 0.0f, 1.0f},
                          {State::Attack, 0.0f, 1.0f},
                          {State::Skill, 0.0f, 1.0f},
                          {State::Stun, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.state));
        Rig rig = Make("m101");
        rig.ai->current = c.state;
        rig.movement->SetHorizontalInput(0.0f);
        rig.events->OnAnimEventCall("move_play_01");
        EXPECT_FLOAT_EQ(rig.movement->HorizontalInput(), c.afterPlay);
        rig.movement->SetHorizontalInput(1.0f);
        rig.events->OnAnimEventCall("move_stop_01");
        EXPECT_FLOAT_EQ(rig.movement->HorizontalInput(), c.afterStop);
    }
}

TEST_F(MonsterAnimEventTest, SkillEventsSpawnTheSkillOfTheFirstOrSecondActive) {
    // m121: a LowHp self-heal first, a Timer summon of two m101 second.
    Rig rig = Make("m121");
    rig.actives->has = {MonsterActiveCondition::LowHp, MonsterActiveCondition::Timer};
    int skillEvents = 0;
    rig.events->onSkillEvent = [&skillEvents] { ++skillEvents; };

    rig.events->OnAnimEventCall("action_skill_02");
    auto out = SkillsOut();
    ASSERT_EQ(out.size(), 1u);
    const Skill::Data& summon = out[0]->data;
    EXPECT_EQ(out[0]->Owner()->Name(), "Summon");
    EXPECT_EQ(summon.id, "sk_mon_summon");
    EXPECT_EQ(summon.owner.Get(), rig.monster);
    EXPECT_EQ(summon.target.Get(), nullptr);
    EXPECT_EQ(summon.OptString, "m101");
    EXPECT_EQ(summon.OptInt, 2);
    EXPECT_FLOAT_EQ(summon.Opt_1, 0.0f);
    EXPECT_FLOAT_EQ(out[0]->position().y, rig.Child("body").Position().y);
    EXPECT_FLOAT_EQ(out[0]->position().x, rig.Child("body").Position().x);
    EXPECT_EQ(skillEvents, 1);

    rig.events->OnAnimEventCall("action_skill_01");
    out = SkillsOut();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(skillEvents, 2);

    // After Fin the listener is gone.
    rig.events->Fin();
    rig.events->OnAnimEventCall("action_skill_01");
    EXPECT_EQ(skillEvents, 2);
}

TEST_F(MonsterAnimEventTest, TheRecordCarriesTheFloatOptionsOfTheActivesRow) {
    // m111: one active, a NearHpLow heal with skill_opt_int 25 and skill_opt_float_1 3.
    Rig rig = Make("m111");
    rig.actives->has = {MonsterActiveCondition::NearHpLow};
    rig.events->OnAnimEventCall("action_skill_01");
    auto out = SkillsOut();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->data.id, "sk_m111_heal");
    EXPECT_EQ(out[0]->data.OptInt, 25);
    EXPECT_FLOAT_EQ(out[0]->data.Opt_1, 3.0f);
    EXPECT_FLOAT_EQ(out[0]->data.Opt_2, 0.0f);
    EXPECT_EQ(out[0]->data.OptString, "");
}

TEST_F(MonsterAnimEventTest, SkillEventsWithoutTheirActiveSpawnNothing) {
    struct Case {
        const char* name;
        const char* id;
        const char* event;
        bool hasActive;
    };
    const Case cases[] = {{"no second active", "m111", "action_skill_02", true},
                          {"no actives at all", "m101", "action_skill_01", true},
                          {"the active was not built", "m111", "action_skill_01", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig = Make(c.id);
        if (c.hasActive) rig.actives->has = {MonsterActiveCondition::NearHpLow};
        int skillEvents = 0;
        rig.events->onSkillEvent = [&skillEvents] { ++skillEvents; };
        rig.events->OnAnimEventCall(c.event);
        EXPECT_TRUE(SkillsOut().empty());
        EXPECT_EQ(skillEvents, 0);
    }
}

}  // namespace
