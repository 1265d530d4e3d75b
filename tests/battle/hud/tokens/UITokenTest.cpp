// Experience tokens: the side of the curve at the screen edges, independent curves for tokens
// started together, the arrival order, the flight time and the game speed holding it.
#include "battle/hud/wave/UIToken.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Rands.h"

namespace {

using engine::Object;

// The token with its arrival sound and its returns to the pool written into a shared journal.
class JournalToken : public UI::UIToken {
public:
    // Borrowed from the fixture, which sets it when the pool builds the token. A token without a
    // journal behaves like a plain one and records nothing.
    std::vector<std::string>* journal = nullptr;
    // The entry is written before the base class returns the token to the pool. Direct calls from
    // a test are recorded in the same way as the recycle at the end of a flight.
    void Recycle() override {
        if (journal != nullptr) journal->push_back("recycle");
        UI::UIToken::Recycle();
    }

protected:
    // Replaces the base method without calling it, so a test flight leaves a journal entry where
    // the sound would be played.
    void PlayArrivedSfx() override {
        if (journal != nullptr) journal->push_back("sfx");
    }
};

// Sets up a canvas, a bar as the flight's target and a pool whose tokens are journal tokens. Each
// test takes a token, activates it towards the bar and steps the harness, then reads the token's
// state, the journal or the pool's idle count.
class UITokenTest : public ::testing::Test {
protected:
    UITokenTest() {
        // A screen-space canvas: world points are screen pixels (there is no stage camera), and the
        // holder spans the screen with its pivot in the middle.
        Object* canvasObject = Object::Create("UIGame");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        holder = Object::Create("hudHolder", canvasObject);
        auto* rect = holder->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with a zero size delta stretch the holder over its whole
        // parent.
        rect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
        rect->SetSizeDelta(glm::vec2(0.0f));
        target = Object::Create("expBar", canvasObject);
        auto* barRect = target->AddComponent<engine::RectTransform>();
        // Both anchors meet at the middle of the top edge, so the offset of -60 puts the bar below
        // that edge and tokens started low on the screen fly upwards.
        barRect->SetAnchors(glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f));
        barRect->SetSizeDelta(glm::vec2(400.0f, 40.0f));
        barRect->SetAnchoredPosition(glm::vec2(0.0f, -60.0f));

        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        // Registered under the key that Idle() looks up, with a factory that makes the journal
        // subclass. The factory captures this fixture, so the pool has to be emptied before the
        // fixture goes away.
        pools->CreatePool<UI::UIToken>(
                 PoolFactory::POOL_OBJ_UIToken,
                 [this](const std::string& name, const Velmora::PoolingSystem::PoolParam&) -> UI::UIToken* {
                     auto* token = Object::Create(name)->AddComponent<JournalToken>();
                     token->journal = &journal;
                     return token;
                 })
            ->Preload(UI::UIToken::TEMPLATE, {}, 4);
        harness.StepFrames(1);  // lay the canvas out
    }
    ~UITokenTest() override {
        // The time scale is global. Resetting it here covers a test that ends while the scale is
        // still 0, which would otherwise freeze the next one.
        engine::Time::SetScale(1.0f);
        // The destructor body runs before the members are destroyed, so the pool is told to drop
        // its tokens while the journal they point to still exists.
        Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
    }

    JournalToken* Take() {
        // The pool deals in the base type, so the cast recovers the journal subclass. EXPECT_NE
        // only records a failure: a null token would still be returned to the caller.
        auto* token = dynamic_cast<JournalToken*>(PoolFactory::GenerateUIToken<UI::UIToken>(UI::UIToken::TEMPLATE, holder));
        EXPECT_NE(token, nullptr);
        return token;
    }
    static float Width() { return static_cast<float>(engine::Screen::Current().Width()); }
    static float Height() { return static_cast<float>(engine::Screen::Current().Height()); }
    // Number of tokens waiting in the pool, not of those in flight. A pool that does not exist
    // counts as 0.
    size_t Idle() const {
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<UI::UIToken>(PoolFactory::POOL_OBJ_UIToken);
        return pool != nullptr ? pool->QueueCount(UI::UIToken::TEMPLATE) : 0;
    }

    // Declared first, so it is built before the constructor body creates any object and destroyed
    // after the other members.
    engine::testing::Harness harness;
    Object* holder = nullptr;
    Object* target = nullptr;
    std::vector<std::string> journal;
};

TEST_F(UITokenTest, TokensAtTheRightEdgeBendLeftAndAtTheLeftEdgeRight) {
    struct Case {
        const char* name;
        float screenX;  // share of the screen width
        // Compared with the sign of curveWidth: -1 bends left, 1 bends right.
        int side;       // 0: either
    };
    const Case cases[] = {
        {"right edge", 0.95f, -1},
        {"just past 80 %", 0.82f, -1},
        {"left edge", 0.05f, 1},
        {"just short of 20 %", 0.18f, 1},
        {"middle", 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool sawLeft = false;
        bool sawRight = false;
        // An edge case has to keep its side in all 40 activations, while the middle case has to
        // show each side at least once.
        for (int i = 0; i < 40; ++i) {
            JournalToken* token = Take();
            const glm::vec3 source(c.screenX * Width(), 0.2f * Height(), 0.0f);
            token->Activate(source, &target->Tf(), {});
            ASSERT_TRUE(token->isFlying());
            // curveWidth carries the direction in its sign, so the limits are checked on its
            // magnitude.
            const float width = std::abs(token->curveWidth);
            EXPECT_GE(width, UI::UIToken::kMinCurveWidth);
            EXPECT_LE(width, UI::UIToken::kMaxCurveWidth);
            if (c.side != 0) {
                EXPECT_EQ(token->curveWidth > 0.0f ? 1 : -1, c.side);
            }
            sawLeft |= token->curveWidth < 0.0f;
            sawRight |= token->curveWidth > 0.0f;

            // One flight per edge case is enough to tie the sign of the width to the real path.
            // The other rounds check only the values set by Activate.
            if (i == 0 && c.side != 0) {
                // Half way the token stands on the bending side of the straight line to the bar.
                const glm::vec3 straightMid = (token->startPos + token->endPos) * 0.5f;
                harness.StepUntil(60, [token] { return token->actionTime >= 0.5f; });
                // Positive means right of the line. With the holder's pivot in the middle, a start
                // at 0.95 of the width lies at 0.45 widths and the bar at 0, so the middle of the
                // line is at 0.225 widths and the token has to be left of that.
                const float off = token->Tf().LocalPosition().x - straightMid.x;
                EXPECT_EQ(off > 0.0f ? 1 : -1, c.side) << "off the straight line by " << off;
            }
            // Gives the token back before the next round; otherwise 40 rounds would outrun the 4
            // preloaded tokens.
            token->Recycle();
        }
        if (c.side == 0) {
            EXPECT_TRUE(sawLeft && sawRight) << "a middle start bends either way";
        }
    }
}

TEST_F(UITokenTest, TwoTokensFromOnePointTakeDifferentCurves) {
    const glm::vec3 source(0.5f * Width(), 0.3f * Height(), 0.0f);
    JournalToken* first = Take();
    // Taken while the first is still out, so these are two separate objects.
    JournalToken* second = Take();
    first->Activate(source, &target->Tf(), {});
    second->Activate(source, &target->Tf(), {});
    EXPECT_EQ(first->startPos, second->startPos);
    EXPECT_NE(first->curveWidth, second->curveWidth);
    // Both leave from the same point, so their positions can differ only after some frames of
    // flight.
    harness.StepFrames(10);
    EXPECT_NE(first->Tf().LocalPosition(), second->Tf().LocalPosition());
}

TEST_F(UITokenTest, ArrivalRunsTheCallbackThenTheSoundThenTheRecycleAfterHalfASecond) {
    JournalToken* token = Take();
    // Counted after the token was taken: 3 of the 4 preloaded ones are idle here, and 4 are after
    // the arrival.
    const size_t idleBefore = Idle();
    token->Activate(glm::vec3(0.3f * Width(), 0.3f * Height(), 0.0f), &target->Tf(),
                    [this] { journal.push_back("callback"); });
    // The baseline for the punch check below: the bar's tween has to come from the arrival, not
    // from the activation.
    EXPECT_FALSE(engine::Tweens::IsTweening(&target->Tf()));
    harness.StepFrames(1);  // the first step stands on the start: no direction to face
    const glm::quat facing = token->Tf().LocalRotation();
    // Normalizing a direction of zero length would give NaN, which would spread into the rotation.
    EXPECT_TRUE(std::isfinite(facing.x) && std::isfinite(facing.y) && std::isfinite(facing.z) &&
                std::isfinite(facing.w));

    // Together with the first frame this stays just short of the half second. The next 0.1 s
    // brings the total to 0.53 s and a frame, past the arrival.
    harness.StepSeconds(0.43);
    EXPECT_TRUE(journal.empty()) << "arrived early";
    EXPECT_TRUE(token->isFlying());
    harness.StepSeconds(0.1);
    // Comparing the whole journal checks the order and also that nothing was recorded twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"callback", "sfx", "recycle"}));
    EXPECT_FALSE(token->isFlying());
    EXPECT_EQ(Idle(), idleBefore + 1);
    EXPECT_TRUE(engine::Tweens::IsTweening(&target->Tf())) << "the bar is punched on arrival";

    harness.StepSeconds(1.0);
    EXPECT_EQ(journal.size(), 3u) << "one arrival only";
}

TEST_F(UITokenTest, GameSpeedZeroHoldsTheFlight) {
    JournalToken* token = Take();
    token->Activate(glm::vec3(0.5f * Width(), 0.2f * Height(), 0.0f), &target->Tf(), {});
    // Lets the flight get under way, so that a held value differs from the starting value of 0.
    harness.StepFrames(6);
    const float reached = token->actionTime;
    EXPECT_GT(reached, 0.0f);
    engine::Time::SetScale(0.0f);
    // Four times the flight time: a token that ignored the game speed would have arrived long
    // before the end.
    harness.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(token->actionTime, reached);
    EXPECT_TRUE(token->isFlying());
    engine::Time::SetScale(1.0f);
    // Longer than a complete flight, so the rest is covered wherever the token was held.
    harness.StepSeconds(0.6);
    EXPECT_FALSE(token->isFlying());
}

}  // namespace
