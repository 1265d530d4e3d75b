// The monster's combat, crowd-control, treasure and end states, driven frame by frame on a monster
// double that carries the real movement pieces: the status flag each sets and clears, the timed
// records, the crowd-control immunity of high grades during an attack or a skill, the treasure
// descent and theft, death with its bounded clearing, and the end of the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/world/Fsm/Die.h"
#include "battle/world/Fsm/EnterTreasure.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/RenderEntity.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/Treasure.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/controller/ControllerTestKit.h"
#include "data/tables/MonsterAnim.h"
#include "data/tables/MonsterEnums.h"
#include "data/tables/Rules.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Object;
using Fsm::State;
using Tables::MonsterAnimKind;

constexpr const char* kNormal = "m101";  // grade 1, walks
constexpr const char* kFlyer = "m103";   // grade 1, flies
constexpr const char* kBoss = "m121";    // grade 3, the crowd-control-immune grade of the shipped rules
// The death tests divide Die::kClearBound by this to get a frame count, so it must stay equal to
// the step the harness really takes.
constexpr float kStep = 1.0f / 60.0f;    // the harness's frame, seconds

struct Play {
    std::string name;
    bool isLoop = false;
};

// Records what the states ask of the drawing and holds the completions for the test to fire.
class CombatRender : public RenderEntity {
public:
    // One entry for each PlayAnimation call, oldest first. Tests read back() for the animation now
    // showing, which is valid only once something has been played; Make enters Idle for that.
    std::vector<Play> plays;
    // Each PlayAnimation overwrites this, so starting a new animation drops the completion of the
    // one before. A test that wants to fire a stale completion has to copy it first.
    Action complete;      // the latest animation's completion
    Action fadeComplete;  // the running fade's completion
    std::vector<float> fades;
    std::vector<float> speeds;

    void PlayAnimation(const std::string& name, bool isLoop, Action completeAction) override {
        plays.push_back({name, isLoop});
        complete = std::move(completeAction);
    }
    // Only the duration is recorded. No time passes here: the fade stays open until a test or the
    // state itself finishes it, so a test can also play the case where it never ends.
    void Fade(bool /*isIn*/, float duration, Action onComplete, float /*delay*/) override {
        fades.push_back(duration);
        fadeComplete = std::move(onComplete);
    }
    // Killing the fade runs its completion instead of dropping it. This is what makes a fading
    // monster's death clear at once when Die is left early.
    void KillFadeTween() override { FinishFade(); }
    void ChangeAnimationSpeed(float speed) override { speeds.push_back(speed); }

    void FinishAnimation() {
        if (complete) complete();
    }
    void FinishFade() {
        // The completion is taken out before it runs, so if it ends up killing the fade again it
        // finds an empty slot and cannot run twice. The explicit null is needed because a
        // moved-from std::function has an unspecified value.
        Action run = std::move(fadeComplete);
        fadeComplete = nullptr;
        if (run) run();
    }
};

class CombatFx : public FxRenderer {
public:
    bool stun = false;
    bool frozen = false;
    // Called at the moment an effect is requested, so a test can look at the world as it is then
    // and not only after the whole call has returned.
    std::function<void()> onShowFx;
    void ToggleStun(bool isOn) override { stun = isOn; }
    void ToggleFrozen(bool isOn) override { frozen = isOn; }
    void ShowFx(GD::FxType /*type*/) override {
        if (onShowFx) onShowFx();
    }
};

// Makes the state machine the way the monster's behaviour does, steps it each frame, and carries
// a treasure by pointer.
class CombatAI : public AIEntity {
public:
    engine::Ref<Treasure> carried;
    int dropped = 0;
    // Counts the requests to turn towards the way the current state wants. Crowd control must
    // leave it at 0, while the theft in the treasure room must raise it to 1.
    int looks = 0;

    // Opens the protected binding to the tests. It has to run before the first Rig::Go, which uses
    // fsm without a null check.
    void Bind() { _BindFsmState(); }
    // The current state is processed once per update, so state durations can be counted in harness
    // frames. Nothing happens before the machine is bound or while it has no state.
    void OnUpdate() override {
        if (fsm != nullptr && fsm->curState != nullptr) fsm->curState->Process();
    }
    int32_t GetTreasureWeight() const override { return 0; }
    Treasure* GetCarriedTreasure() const override { return carried.Get(); }
    void GetTreasure(Treasure* treasure) override { carried = treasure; }
    void StolenTreasure() override {}
    void LookAtDirForCurState() override { ++looks; }
    // The behaviour's decisions are not under test here: the states are.
    void OnFsmIdle() override {}
    void OnFsmMove() override {}
    // Counts the drop and lets go of the pointer, but leaves the treasure's own owner field alone.
    // A test that asks HasOwner therefore sees what the code under test did, not this double.
    void DropTreasure() override {
        ++dropped;
        carried = nullptr;
    }
};

class CombatMonster : public Monster {
public:
    // Takes the place of the health check in IsActivating. With false, ChangeState ignores
    // requests, while Rig::Go still works because it talks to the state machine directly.
    bool live = true;
    int recycled = 0;

    bool IsActivating() const override {
        return Owner() != nullptr && Owner()->ActiveInHierarchy() && IsActiveAndEnabled() && live;
    }
    void Init(const std::string& unitId) override { id = unitId; }
    engine::Transform* headUpDisplayHolder() const override { return nullptr; }
    // Requests are silently dropped while the monster is not activating, and the record goes with
    // them. Code under test that changes state through the monster passes this gate.
    void ChangeState(Fsm::State state, Fsm::StateDataPtr data, bool forceRestart) override {
        if (IsActivating()) ai->fsm->Transition(state, std::move(data), forceRestart);
    }
    // Only counts. The object stays in place, so a test can still read its status after the
    // recycling and must destroy it itself.
    void Recycle() override { ++recycled; }
};

// A playing stage; its clearing of a monster recycles it and recounts the dying.
class ClearingStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

// A bundle of plain pointers to one monster's parts. Copies refer to the same monster, and none of
// the pointers may be used once the object is destroyed.
struct Rig {
    Object* object = nullptr;
    CombatMonster* monster = nullptr;
    CombatAI* ai = nullptr;
    CombatRender* render = nullptr;
    CombatFx* fx = nullptr;
    controllertest::TestBattle* battle = nullptr;
    ControlEntity* control = nullptr;
    MonsterBodyController* body = nullptr;
    FlyController* fly = nullptr;
    Controller::MovementController* movement = nullptr;

    Status& status() const { return battle->status; }
    // Gives None when the machine has no current state, so a comparison in a test fails cleanly
    // instead of reading through null.
    State Current() const {
        const Fsm::FSMState* state = ai->fsm->curState;
        return state != nullptr ? state->stateID : State::None;
    }
    // The transition is always forced: asking for the state that already runs starts it afresh
    // with the new record. It skips the IsActivating gate of CombatMonster, which lets the death
    // tests enter Die with live set to false.
    void Go(State state, Fsm::StateDataPtr data = nullptr) {
        ai->fsm->Transition(state, std::move(data), true);
    }
    // Looks the name up in the monster's own animation table, so the expectations follow the data.
    // A kind without a name gives an empty string.
    std::string Anim(MonsterAnimKind kind) const {
        const std::string* name = monster->tblAnim()->GetAniName(kind);
        return name != nullptr ? *name : std::string();
    }
};

class CombatStatesTest : public ::testing::Test {
protected:
    // The harness member is built before this body runs, so it already stands when the tables are
    // loaded and the floors are laid out. Both must be there before Make, which looks up a monster
    // id and puts it on a floor.
    CombatStatesTest() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        controllertest::BuildLayout();
    }

    // A monster standing on floor 0, in Idle.
    Rig Make(const std::string& id, glm::vec2 feet = {0.0f, controllertest::FloorY(0)}) {
        Rig rig;
        rig.object = Object::Create(id);
        rig.object->SetLayer(controllertest::kMonsterLayer);
        // The position is the feet. The collider is shifted up by half its height below, so its
        // lower edge lies exactly at this point.
        rig.object->Tf().SetPosition(glm::vec3(feet, 0.0f));
        rig.object->AddComponent<engine::BoxCollider>(controllertest::kBodySize,
                                                      glm::vec2(0.0f, controllertest::kBodySize.y * 0.5f));
        rig.object->AddComponent<engine::PlatformerCharacter>(true);
        rig.body = rig.object->AddComponent<MonsterBodyController>();
        rig.body->Settings() = controllertest::BodySettings();
        rig.movement = rig.object->AddComponent<Controller::MovementController>();
        rig.fly = rig.object->AddComponent<FlyController>();
        rig.object->AddComponent<JumpController>();
        rig.control = rig.object->AddComponent<ControlEntity>();
        rig.battle = rig.object->AddComponent<controllertest::TestBattle>();
        rig.ai = rig.object->AddComponent<CombatAI>();
        Object* drawing = Object::Create("render", rig.object);
        rig.render = drawing->AddComponent<CombatRender>();
        rig.fx = drawing->AddComponent<CombatFx>();
        rig.monster = rig.object->AddComponent<CombatMonster>();
        rig.monster->Init(id);
        // CombatMonster::Init stores nothing but the id, so the links between the monster and its
        // parts are set by hand, before the parts receive the monster in their own Init calls.
        rig.monster->ai = rig.ai;
        rig.monster->battle = rig.battle;
        rig.monster->control = rig.control;
        rig.monster->render = rig.render;
        rig.control->Init(rig.monster);
        rig.control->Activate();
        rig.ai->Init(rig.monster);
        rig.battle->Init(rig.monster);
        // Binding comes after every Init and before the first transition, because Go needs the
        // state machine.
        rig.ai->Bind();
        rig.Go(State::Idle);
        return rig;
    }
    // The manager and the stage share one object, so destroying stage->Owner() removes both. Tests
    // that loop over cases do so after each case, before a new pair is made.
    ClearingStage* MakeStage() {
        auto* stageMan = Object::Create("stage")->AddComponent<StageMan>();
        auto* stage = stageMan->Owner()->AddComponent<ClearingStage>();
        stage->state = StageBase::State::Play;
        stageMan->stage = stage;
        return stage;
    }
    // Frames until the monster leaves the state, at most limit.
    int FramesIn(const Rig& rig, State state, int limit) {
        int frames = 0;
        // The frame in which the state is left is counted too: a state that ends at its first step
        // gives 1, and one that is not current gives 0. A state that never ends gives limit, so
        // callers pass one well above the expected count.
        while (rig.Current() == state && frames < limit) {
            harness.StepFrames(1);
            ++frames;
        }
        return frames;
    }

    engine::testing::Harness harness;
};

// ---- crowd control ----

struct CCCase {
    // One crowd-control state: the name used in the test's title, a maker of a fresh record with
    // the given duration, and a reader of the status flag that belongs to the state.
    const char* name;
    State state;
    std::function<Fsm::StateDataPtr(float duration)> record;
    std::function<bool(const Status&)> flag;
};

// A new crowd-control state gets the whole parameterised suite by adding an entry here. Its name
// may hold only letters, digits and underscores, since it becomes part of a test name.
std::vector<CCCase> CCCases() {
    return {
        {"Stun", State::Stun,
         [](float d) {
             auto r = std::make_shared<Fsm::StunData>();
             r->duration = d;
             return r;
         },
         [](const Status& s) { return s.isStun; }},
        {"Frozen", State::Frozen,
         [](float d) {
             auto r = std::make_shared<Fsm::FrozenData>();
             r->duration = d;
             return r;
         },
         [](const Status& s) { return s.isFrozen; }},
        {"Knockback", State::Knockback,
         [](float d) {
             auto r = std::make_shared<Fsm::KnockbackData>();
             r->duration = d;
             r->power = -3.0f;
             return r;
         },
         [](const Status& s) { return s.isKnockback; }},
        {"Explode", State::Explode,
         [](float d) {
             auto r = std::make_shared<Fsm::ExplodeData>();
             r->duration = d;
             r->power = glm::vec2(2.0f, 5.0f);
             return r;
         },
         [](const Status& s) { return s.isFlyaway; }},
    };
}

class CrowdControlTest : public CombatStatesTest, public ::testing::WithParamInterface<CCCase> {};

TEST_P(CrowdControlTest, CountsItsDurationThenReturnsToIdleWithItsFlagCleared) {
    const CCCase& cc = GetParam();
    Rig rig = Make(kNormal);
    harness.StepFrames(2);
    rig.Go(cc.state, cc.record(0.5f));
    EXPECT_TRUE(cc.flag(rig.status()));
    EXPECT_FALSE(rig.status().IsAIJudgePossible());
    // 0.5 s of 1/60 s frames: the 30th step spends it (float rounding may take one more).
    const int frames = FramesIn(rig, cc.state, 200);
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    EXPECT_EQ(rig.Current(), State::Idle);
    EXPECT_FALSE(cc.flag(rig.status()));
    EXPECT_EQ(rig.ai->looks, 0) << "crowd control ends in Idle without look";
}

// The end is checked in the frame step and not on entry, so even a spent duration keeps the state
// and its flag until the first step.
TEST_P(CrowdControlTest, ZeroDurationLastsExactlyOneStep) {
    const CCCase& cc = GetParam();
    Rig rig = Make(kNormal);
    rig.Go(cc.state, cc.record(0.0f));
    EXPECT_EQ(FramesIn(rig, cc.state, 10), 1);
    EXPECT_FALSE(cc.flag(rig.status()));
}

TEST_P(CrowdControlTest, ARepeatedRequestRestartsWithTheNewestDuration) {
    const CCCase& cc = GetParam();
    Rig rig = Make(kNormal);
    rig.Go(cc.state, cc.record(0.5f));
    // 20 of the 30 frames are used up here. If the second request merely let the first one run on,
    // about 10 would remain, so the 30 or more expected below prove a restart. The flag must also
    // survive leaving and entering the same state.
    harness.StepFrames(20);
    rig.Go(cc.state, cc.record(0.5f));
    EXPECT_TRUE(cc.flag(rig.status()));
    EXPECT_GE(FramesIn(rig, cc.state, 200), 30);
}

TEST_P(CrowdControlTest, WithoutItsRecordEndsAtTheFirstStep) {
    const CCCase& cc = GetParam();
    Rig rig = Make(kNormal);
    // A missing record has to be accepted and acts like a zero duration, so the monster cannot be
    // stuck in a state that has no end.
    rig.Go(cc.state, nullptr);
    EXPECT_EQ(FramesIn(rig, cc.state, 10), 1);
    EXPECT_FALSE(cc.flag(rig.status()));
}

INSTANTIATE_TEST_SUITE_P(States, CrowdControlTest, ::testing::ValuesIn(CCCases()),
                         [](const ::testing::TestParamInfo<CCCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CombatStatesTest, StunShowsItsEffectAndDropsAFlyer) {
    // Started 1.5 units above the floor, which leaves it room to fall once the stun takes its
    // flight away.
    Rig rig = Make(kFlyer, {0.0f, controllertest::FloorY(0) + 1.5f});
    rig.fly->isFly = true;
    rig.fly->StartFlying();
    harness.StepFrames(2);
    // Without this the later check that it no longer flies would pass for a monster that never
    // flew.
    ASSERT_TRUE(rig.fly->IsFlying());
    auto stun = std::make_shared<Fsm::StunData>();
    stun->duration = 1.0f;
    rig.Go(State::Stun, stun);
    EXPECT_TRUE(rig.fx->stun);
    EXPECT_FALSE(rig.fly->IsFlying());
    // An assertion and not an expectation, because back() on an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(rig.render->plays.empty());
    EXPECT_EQ(rig.render->plays.back().name, rig.Anim(MonsterAnimKind::stun));
    EXPECT_TRUE(rig.render->plays.back().isLoop);
    const float startY = rig.object->Tf().Position().y;
    harness.StepFrames(20);
    EXPECT_LT(rig.object->Tf().Position().y, startY) << "the stunned flyer falls";
    FramesIn(rig, State::Stun, 200);
    EXPECT_FALSE(rig.fx->stun);
}

TEST_F(CombatStatesTest, FrozenHoldsThePoseAndRestoresTheSpeed) {
    Rig rig = Make(kNormal);
    // Entering Idle in Make has already played something, so the test compares with this count and
    // not with zero.
    const size_t playsBefore = rig.render->plays.size();
    auto freeze = std::make_shared<Fsm::FrozenData>();
    freeze->duration = 0.2f;
    rig.Go(State::Frozen, freeze);
    EXPECT_TRUE(rig.fx->frozen);
    EXPECT_EQ(rig.render->plays.size(), playsBefore) << "no new animation: the pose holds";
    EXPECT_EQ(rig.render->speeds, std::vector<float>{0.0f});
    FramesIn(rig, State::Frozen, 100);
    EXPECT_FALSE(rig.fx->frozen);
    // The whole history is compared: one change to 0 on entry and one back to 1 on exit. A missing
    // restore would leave the following animations standing still.
    EXPECT_EQ(rig.render->speeds, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(rig.render->plays.back().name, rig.Anim(MonsterAnimKind::idle)) << "Idle plays its own";
}

TEST_F(CombatStatesTest, KnockbackStopsTheWalkPushesAndStopsThePushOnExit) {
    Rig rig = Make(kNormal);
    harness.StepFrames(5);
    // The walk is switched on first, so the zero input expected after the knockback shows that the
    // state stopped it.
    rig.movement->SetMove();
    harness.StepFrames(5);
    const float startX = rig.object->Tf().Position().x;
    auto push = std::make_shared<Fsm::KnockbackData>();
    push->power = -6.0f;
    push->duration = 1.0f;
    rig.Go(State::Knockback, push);
    EXPECT_FLOAT_EQ(rig.movement->HorizontalInput(), 0.0f);
    EXPECT_TRUE(rig.body->knockbackCo.IsRunning());
    harness.StepFrames(20);
    EXPECT_LT(rig.object->Tf().Position().x, startX) << "pushed the way of the power's sign";
    // The push lasts 1 s, or 60 frames, and the state is left after 20. The coroutine would still
    // have time to run, so if it has stopped, the exit stopped it.
    rig.Go(State::Idle);
    EXPECT_FALSE(rig.body->knockbackCo.IsRunning());
    EXPECT_FALSE(rig.status().isKnockback);
}

TEST_F(CombatStatesTest, ExplodeThrowsTheBodyWithItsPower) {
    Rig rig = Make(kNormal);
    harness.StepFrames(3);
    auto blast = std::make_shared<Fsm::ExplodeData>();
    blast->duration = 1.0f;
    blast->power = glm::vec2(2.0f, 6.0f);
    // Taken before the transition, so any movement made on entry counts as well. Both parts of the
    // power are positive, hence the body must end up higher and further right.
    const glm::vec3 start = rig.object->Tf().Position();
    rig.Go(State::Explode, blast);
    EXPECT_EQ(rig.render->plays.back().name, rig.Anim(MonsterAnimKind::jump));
    harness.StepFrames(10);
    EXPECT_GT(rig.object->Tf().Position().y, start.y);
    EXPECT_GT(rig.object->Tf().Position().x, start.x);
}

// ---- attack and skill ----

struct ImmunityCase {
    // The expected immunity is stated per case and not worked out from the grade, so the test does
    // not repeat the rule it checks.
    const char* id;
    State state;
    bool immune;
};

class CCImmunityTest : public CombatStatesTest, public ::testing::WithParamInterface<ImmunityCase> {};

TEST_P(CCImmunityTest, ImmuneGradeRefusesCrowdControlOnlyWhileTheActionRuns) {
    const ImmunityCase& c = GetParam();
    // The expected values below hold only for a threshold of grade 3. If the table changes, the
    // test stops here with a clear cause.
    ASSERT_EQ(Tables::Rules::Db().data.actionCCimmuneGrade, 3);
    Rig rig = Make(c.id);
    // Left null for Skill, which runs without a record too; Attack gets an empty one with no
    // target set.
    Fsm::StateDataPtr record;
    if (c.state == State::Attack) record = std::make_shared<Fsm::AttackData>();
    rig.Go(c.state, record);
    EXPECT_EQ(rig.status().isCCImmune, c.immune);
    // The action's end clears it, and so does a forced change into another state.
    rig.render->FinishAnimation();
    EXPECT_EQ(rig.Current(), State::Idle);
    EXPECT_FALSE(rig.status().isCCImmune);
    // Entered a second time so that the other way out, a change while the action still runs, is
    // checked from an immune state as well.
    rig.Go(c.state, record);
    EXPECT_EQ(rig.status().isCCImmune, c.immune);
    auto stun = std::make_shared<Fsm::StunData>();
    rig.Go(State::Stun, stun);
    EXPECT_FALSE(rig.status().isCCImmune);
}

INSTANTIATE_TEST_SUITE_P(
    Grades, CCImmunityTest,
    ::testing::Values(ImmunityCase{kNormal, State::Attack, false}, ImmunityCase{kBoss, State::Attack, true},
                      ImmunityCase{kNormal, State::Skill, false}, ImmunityCase{kBoss, State::Skill, true}),
    [](const ::testing::TestParamInfo<ImmunityCase>& info) {
        // The id alone occurs twice among the cases, so the state's name is added to keep the test
        // names unique.
        return std::string(info.param.id) + "_" + std::string(engine::EnumName(info.param.state));
    });

TEST_F(CombatStatesTest, AttackTurnsToItsTargetAndEndsWithItsAnimation) {
    struct Case {
        float targetX;
        bool facingRight;
        bool expectRight;
    };
    // The monster stands at x = 0. A target at 3 must turn it right and one at -3 left, whichever
    // way it faced before. In the last case the target is at the same x and the monster ends up
    // facing left: it faces right only for a target strictly to its right.
    const Case cases[] = {{3.0f, true, true},
                          {3.0f, false, true},
                          {-3.0f, true, false},
                          {-3.0f, false, false},
                          {0.0f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target x " << c.targetX << " facing right " << c.facingRight);
        Rig rig = Make(kNormal);
        // Set before the transition because the turn happens on entry; the facing is checked below
        // without a frame in between.
        rig.control->character->Face(c.facingRight);
        auto* target = Object::Create("target")->AddComponent<controllertest::TestMonster>();
        target->Owner()->Tf().SetPosition(glm::vec3(c.targetX, controllertest::FloorY(0), 0.0f));
        auto attack = std::make_shared<Fsm::AttackData>();
        attack->target = target;
        rig.Go(State::Attack, attack);
        EXPECT_EQ(rig.monster->IsFacingRight(), c.expectRight);
        EXPECT_EQ(rig.render->plays.back().name, rig.Anim(MonsterAnimKind::attack));
        EXPECT_FALSE(rig.render->plays.back().isLoop);
        harness.StepFrames(30);
        EXPECT_EQ(rig.Current(), State::Attack) << "only the animation's end ends it";
        rig.render->FinishAnimation();
        EXPECT_EQ(rig.Current(), State::Idle);
        // Every case builds a new monster and target at the same place, so the old pair is removed
        // and a frame is stepped before the next one.
        Object::Destroy(rig.object);
        Object::Destroy(target->Owner());
        harness.StepFrames(1);
    }
}

TEST_F(CombatStatesTest, AnAttackCompletionAfterTheStateWasLeftEndsNothing) {
    Rig rig = Make(kNormal);
    rig.Go(State::Attack, std::make_shared<Fsm::AttackData>());
    // Copied now, because the stun plays an animation of its own and overwrites the stored
    // completion.
    RenderEntity::Action late = rig.render->complete;
    auto stun = std::make_shared<Fsm::StunData>();
    stun->duration = 1.0f;
    rig.Go(State::Stun, stun);
    ASSERT_TRUE(late);
    // A completion must check that its state is still the current one. Otherwise an attack that
    // was cut short would end the stun that replaced it.
    late();
    EXPECT_EQ(rig.Current(), State::Stun);
}

TEST_F(CombatStatesTest, SkillPlaysTheAnimationItsRecordNames) {
    struct Case {
        const char* name;
        std::shared_ptr<Fsm::SkillData> record;
        MonsterAnimKind kind;
        bool isLoop;
    };
    auto skill = [](bool isLoop, int32_t idx) {
        auto r = std::make_shared<Fsm::SkillData>();
        r->isLoop = isLoop;
        r->skillIdx = idx;
        return r;
    };
    // Index 0 plays skill_A, and both 1 and 2 play skill_B, so anything tested above 0 counts as
    // the second skill. No record means the first skill, played once.
    const Case cases[] = {{"no record", nullptr, MonsterAnimKind::skill_A, false},
                          {"first, once", skill(false, 0), MonsterAnimKind::skill_A, false},
                          {"first, looped", skill(true, 0), MonsterAnimKind::skill_A, true},
                          {"second, once", skill(false, 1), MonsterAnimKind::skill_B, false},
                          {"second, looped", skill(true, 2), MonsterAnimKind::skill_B, true}};
    // One monster serves all cases, since finishing the animation brings it back to Idle each
    // time.
    Rig rig = Make(kNormal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.Go(State::Skill, c.record);
        EXPECT_EQ(rig.render->plays.back().name, rig.Anim(c.kind));
        EXPECT_EQ(rig.render->plays.back().isLoop, c.isLoop);
        // Even a looped skill ends after its first pass.
        rig.render->FinishAnimation();
        EXPECT_EQ(rig.Current(), State::Idle);
    }
}

// ---- treasure ----

TEST_F(CombatStatesTest, PickTreasureDescendsUntilItsTargetIsGoneOrTaken) {
    Rig rig = Make(kFlyer, {0.0f, controllertest::FloorY(0) + 1.5f});
    rig.fly->isFly = true;
    rig.fly->StartFlying();
    auto* treasure = Object::Create("treasure")->AddComponent<Treasure>();
    auto* room = Object::Create("room")->AddComponent<TreasureRoom>();
    room->trCount = 2;

    struct Case {
        const char* name;
        std::function<Fsm::StateDataPtr()> record;
        // What changes in the world after the state was entered and before its first step, so the
        // condition has to be checked again during the descent.
        std::function<void()> meanwhile;
        bool ends;
        bool beenInRoom;
    };
    auto toTreasure = [treasure] {
        auto r = std::make_shared<Fsm::PickTreasureData>();
        r->treasure = treasure;
        return r;
    };
    auto toRoom = [room] {
        auto r = std::make_shared<Fsm::PickTreasureData>();
        r->trRoom = room;
        return r;
    };
    // Only the emptied room sets everBeenTreasureRoom; ending because a treasure is already
    // carried does not. The taken treasure gets an owner while ai->carried stays null, so that
    // case rests on the owner check alone.
    const Case cases[] = {
        {"free treasure", toTreasure, [] {}, false, false},
        {"treasure taken by another", toTreasure, [&] { treasure->owner = rig.monster; }, true, false},
        {"room with treasure", toRoom, [] {}, false, false},
        {"room emptied", toRoom, [room] { room->trCount = 0; }, true, true},
        {"carrying already", toRoom, [&] { rig.ai->carried = treasure; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The monster, treasure and room are shared by all cases, so everything a case may have
        // changed is put back before the next entry.
        treasure->owner = nullptr;
        room->trCount = 2;
        rig.ai->carried = nullptr;
        rig.ai->everBeenTreasureRoom = false;
        rig.Go(State::PickTreasure, c.record());
        // The descent starts on entry, before any frame: straight down, with no sideways input.
        EXPECT_FLOAT_EQ(rig.fly->VerticalInput(), -1.0f);
        EXPECT_FLOAT_EQ(rig.fly->HorizontalInput(), 0.0f);
        c.meanwhile();
        harness.StepFrames(1);
        EXPECT_EQ(rig.Current() != State::PickTreasure, c.ends);
        EXPECT_EQ(rig.ai->everBeenTreasureRoom, c.beenInRoom);
        // For the cases still descending this is the exit that must reset the input; the others
        // left the state already and must show zero just the same.
        rig.Go(State::Idle);
        EXPECT_FLOAT_EQ(rig.fly->VerticalInput(), 0.0f);
    }
}

TEST_F(CombatStatesTest, EnterTreasureTakesATreasureAfterItsStealingDelay) {
    MakeStage();
    auto* room = Object::Create("room")->AddComponent<TreasureRoom>();
    room->maxTrCount = room->trCount = 3;
    // The room is reached through the stage manager, so MakeStage has to come first and the room
    // must be set before the state is entered.
    StageMan::In()->stage->treasureRoom = room;
    Rig rig = Make(kNormal);
    rig.movement->SetMove();
    rig.Go(State::EnterTreasure);
    EXPECT_FLOAT_EQ(rig.movement->HorizontalInput(), 0.0f);
    EXPECT_EQ(rig.render->plays.back().name, rig.Anim(MonsterAnimKind::idle));
    // 0.5 s of 1/60 s frames.
    const int frames = FramesIn(rig, State::EnterTreasure, 100);
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    EXPECT_EQ(room->trCount, 2) << "one treasure taken out of the room";
    EXPECT_EQ(rig.Current(), State::Idle);
    EXPECT_EQ(rig.ai->looks, 1) << "turned to the way out";

    // The delay starts over with each entry.
    rig.Go(State::EnterTreasure);
    // 15 frames are half of the delay. A timer left over from the first visit would be spent by
    // now and would have taken a second treasure.
    harness.StepFrames(15);
    EXPECT_EQ(rig.Current(), State::EnterTreasure);
    EXPECT_EQ(room->trCount, 2);
}

// ---- death ----

TEST_F(CombatStatesTest, DieFadesAnyMonsterButABossThenClearsItOnce) {
    struct Case {
        const char* id;
        bool boss;
    };
    // Two ways to end a death: a normal monster loops its die animation while it fades, and the
    // fade's end clears it; a boss does not fade and plays the animation once, and the animation's
    // end clears it.
    for (const Case& c : {Case{kNormal, false}, Case{kBoss, true}}) {
        SCOPED_TRACE(c.id);
        ClearingStage* stage = MakeStage();
        Rig rig = Make(c.id);
        rig.monster->live = false;
        rig.Go(State::Die);
        EXPECT_TRUE(rig.status().isDying);
        EXPECT_EQ(rig.render->plays.back().name, rig.Anim(MonsterAnimKind::die));
        EXPECT_EQ(rig.render->plays.back().isLoop, !c.boss);
        EXPECT_EQ(rig.render->fades, c.boss ? std::vector<float>{} : std::vector<float>{Fsm::Die::kFadeTime});
        // Ten frames with neither completion fired: time alone must not clear the monster this
        // early.
        harness.StepFrames(10);
        EXPECT_EQ(rig.monster->recycled, 0);
        if (c.boss) {
            rig.render->FinishAnimation();
        } else {
            rig.render->FinishFade();
        }
        EXPECT_FALSE(rig.status().isDying);
        EXPECT_EQ(rig.monster->recycled, 1) << "the stage recycled it";
        EXPECT_EQ(stage->dyingCount(), 0);
        // The bound finds the death cleared already.
        harness.StepFrames(static_cast<int>(Fsm::Die::kClearBound / kStep) + 5);
        EXPECT_EQ(rig.monster->recycled, 1);
        Object::Destroy(rig.object);
        Object::Destroy(stage->Owner());
        harness.StepFrames(1);
    }
}

TEST_F(CombatStatesTest, DieWhoseEndNeverComesIsClearedWithinTheBound) {
    for (const char* id : {kNormal, kBoss}) {
        SCOPED_TRACE(id);
        ClearingStage* stage = MakeStage();
        Rig rig = Make(id);
        rig.monster->live = false;
        rig.Go(State::Die);
        // Neither completion is fired here, so only the time bound can end the death. The checks
        // sit 5 frames before and 5 frames after it, which leaves room for float rounding in the
        // summed frame times.
        const int bound = static_cast<int>(std::ceil(Fsm::Die::kClearBound / kStep));
        harness.StepFrames(bound - 5);
        EXPECT_EQ(rig.monster->recycled, 0) << "not before the bound";
        EXPECT_TRUE(rig.status().isDying);
        harness.StepFrames(10);
        EXPECT_EQ(rig.monster->recycled, 1);
        EXPECT_EQ(stage->dyingCount(), 0);
        EXPECT_FALSE(rig.status().isDying);
        Object::Destroy(rig.object);
        Object::Destroy(stage->Owner());
        harness.StepFrames(1);
    }
}

TEST_F(CombatStatesTest, ADeathLeftForTheEndOfTheStageIsStillCleared) {
    // Leaving Die completes the fade, which clears at once; a boss's die animation is replaced by
    // the next state's, so only the bound clears it.
    struct Case {
        const char* id;
        // How often the monster must have been recycled right after Die is left; after the bound
        // the count has to be 1 in both cases.
        int clearedAtExit;
    };
    for (const Case& c : {Case{kNormal, 1}, Case{kBoss, 0}}) {
        SCOPED_TRACE(c.id);
        ClearingStage* stage = MakeStage();
        Rig rig = Make(c.id);
        rig.monster->live = false;
        rig.Go(State::Die);
        harness.StepFrames(5);
        // Leaving Die kills the fade, and CombatRender then runs the fade's completion, which
        // recycles the normal monster. For the boss, the idle animation of GameOver overwrites the
        // stored completion, so nothing is left to fire.
        rig.Go(State::GameOver);
        EXPECT_EQ(rig.monster->recycled, c.clearedAtExit);
        harness.StepFrames(static_cast<int>(std::ceil(Fsm::Die::kClearBound / kStep)) + 5);
        EXPECT_EQ(rig.monster->recycled, 1);
        EXPECT_FALSE(rig.status().isDying);
        EXPECT_EQ(stage->dyingCount(), 0);
        Object::Destroy(rig.object);
        Object::Destroy(stage->Owner());
        harness.StepFrames(1);
    }
}

TEST_F(CombatStatesTest, DieWithoutAStageManagerRecyclesTheMonsterItself) {
    // No stage was made, so there is nobody to hand the dead monster to, and it must neither stay
    // in its dying status nor go without recycling.
    Rig rig = Make(kNormal);
    rig.monster->live = false;
    rig.Go(State::Die);
    rig.render->FinishFade();
    EXPECT_EQ(rig.monster->recycled, 1);
    EXPECT_FALSE(rig.status().isDying);
}

TEST_F(CombatStatesTest, ACarrierDropsItsTreasureBeforeTheDeathEffect) {
    MakeStage();
    Rig rig = Make(kNormal);
    // With 5 health, the hit of 100 below is deadly. Unlike the other death tests, this one
    // reaches Die through TakeDamage and leaves live at true, because ChangeState ignores a
    // monster that is not activating.
    rig.battle->stats = std::make_shared<MonsterStat>();
    (*rig.battle->stats)[STAT::Hp] = 5.0f;
    (*rig.battle->stats)[STAT::MaxHp] = 5.0f;
    auto* treasure = Object::Create("treasure")->AddComponent<Treasure>();
    // Both sides of the link are set by hand: the treasure's owner and the carrier's pointer are
    // separate, and the test checks that each is released.
    treasure->SetOwner(rig.monster);
    rig.ai->carried = treasure;
    // Starts as true, so if the effect never shows, the check below fails instead of passing by
    // accident.
    bool ownedAtEffect = true;
    bool effectShown = false;
    rig.fx->onShowFx = [&] {
        effectShown = true;
        ownedAtEffect = treasure->HasOwner();
    };
    rig.monster->TakeDamage(GD::DamagableData::New(100.0f, nullptr, GD::FxType::none, GD::DmgType::normal,
                                                   GD::RangeType::melee, ""));
    ASSERT_EQ(rig.Current(), State::Die);
    EXPECT_TRUE(effectShown);
    EXPECT_FALSE(ownedAtEffect) << "the treasure was still carried when the death effect showed";
    EXPECT_EQ(rig.ai->dropped, 1);
    EXPECT_EQ(rig.ai->GetCarriedTreasure(), nullptr);
}

// ---- end of the stage ----

TEST_F(CombatStatesTest, GameOverFreezesTheMonsterForGood) {
    Rig rig = Make(kNormal);
    harness.StepFrames(5);
    // Set moving first, so that standing still afterwards is the work of GameOver and not just how
    // the monster began.
    rig.Go(State::Move);
    harness.StepFrames(10);
    rig.Go(State::GameOver);
    EXPECT_EQ(rig.render->plays.back().name, rig.Anim(MonsterAnimKind::idle));
    EXPECT_TRUE(rig.render->plays.back().isLoop);
    // A few frames to settle before the position is taken as the reference.
    harness.StepFrames(5);
    const glm::vec3 held = rig.object->Tf().Position();
    // Two seconds, long enough for leftover movement or a late state change to show. Only x is
    // compared, so a small vertical correction on the floor does not matter.
    harness.StepFrames(120);
    EXPECT_EQ(rig.Current(), State::GameOver);
    EXPECT_NEAR(rig.object->Tf().Position().x, held.x, 1e-4f);
}

}  // namespace
