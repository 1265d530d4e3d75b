// The back-key stack: what a press runs, the two pops, the counted lock, and handlers whose screen
// is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScreens.h"
#include "engine/input/InputEvent.h"
#include "engine/render/View.h"
#include "ui/AndroidBack.h"

namespace {

using engine::Object;
using uitest::ProbeScreen;

// Stands in for a screen's back-key method.
class Target : public engine::Component {
public:
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void OnBack() { calls->push_back(name); }
};

class AndroidBackTest : public uitest::UIFixture {
protected:
    AndroidBackTest() : UIFixture({UIID::Pop_Notice, UIID::Pop_Alert}) {
        a = Make("A");
        b = Make("B");
    }
    Target* Make(const std::string& name) {
        auto* target = Object::Create(name)->AddComponent<Target>();
        target->calls = &calls;
        target->name = name;
        return target;
    }
    AndroidBack::Handler HandlerOf(Target* target) { return AndroidBack::Handler(target, &Target::OnBack); }
    // The player presses Escape; the singleton reads it in the next frame's update.
    void PressBackKey() {
        harness.GetView()->GetInput().Queue(engine::InputEvent::KeyPress(engine::Key::Escape));
        harness.StepFrames(1);
        harness.GetView()->GetInput().Queue(engine::InputEvent::KeyRelease(engine::Key::Escape));
        harness.StepFrames(1);
    }

    std::vector<std::string> calls;
    Target* a = nullptr;
    Target* b = nullptr;
};

TEST_F(AndroidBackTest, APressRunsTheTopHandlerWhichStaysUntilItsScreenPopsIt) {
    AndroidBack::In();  // the per-frame reader
    AndroidBack::Push(a, &Target::OnBack);
    AndroidBack::Push(b, &Target::OnBack);
    PressBackKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    EXPECT_EQ(AndroidBack::count(), 2);
    PressBackKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "B"}));
    EXPECT_TRUE(AndroidBack::Peek() == HandlerOf(b));
}

TEST_F(AndroidBackTest, PopIfComparesTheTopPopDoesNot) {
    AndroidBack::Push(a, &Target::OnBack);
    AndroidBack::Push(b, &Target::OnBack);
    AndroidBack::PopIf(HandlerOf(a));  // B on top: nothing
    EXPECT_EQ(AndroidBack::count(), 2);
    AndroidBack::Pop(HandlerOf(a));  // removes B, whatever was asked
    EXPECT_EQ(AndroidBack::count(), 1);
    EXPECT_TRUE(AndroidBack::Peek() == HandlerOf(a));
    AndroidBack::PopIf(a, &Target::OnBack);  // a handler built anew for the same pair is equal
    EXPECT_EQ(AndroidBack::count(), 0);
    EXPECT_FALSE(AndroidBack::Peek());

    // Popping an empty stack does nothing but warn.
    AndroidBack::Pop();
    AndroidBack::Pop(HandlerOf(a));
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "AndroidBack.Pop: the stack is empty"), 2u);
    EXPECT_EQ(AndroidBack::count(), 0);
    AndroidBack::Press();  // and a press on it does nothing
    EXPECT_TRUE(calls.empty());
}

TEST_F(AndroidBackTest, TheLockCountsNeverGoesBelowZeroAndClearReleasesIt) {
    struct Step {
        enum { Lock, Unlock, Clear } action;
        int count;
        bool locked;
    };
    const Step steps[] = {{Step::Lock, 1, true},    {Step::Lock, 2, true},    {Step::Unlock, 1, true},
                          {Step::Unlock, 0, false}, {Step::Unlock, 0, false}, {Step::Lock, 1, true},
                          {Step::Lock, 2, true},    {Step::Clear, 0, false},  {Step::Unlock, 0, false}};
    AndroidBack::Push(a, &Target::OnBack);
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const Step& step = steps[i];
        if (step.action == Step::Lock) AndroidBack::SetLock(true);
        if (step.action == Step::Unlock) AndroidBack::SetLock(false);
        if (step.action == Step::Clear) AndroidBack::Clear();
        EXPECT_EQ(AndroidBack::lockedCount(), step.count);
        EXPECT_EQ(AndroidBack::locked(), step.locked);
        EXPECT_EQ(AndroidBack::lockInputCount(), 0);
        if (step.locked) {
            AndroidBack::Press();
            EXPECT_TRUE(calls.empty()) << "the lock holds the key off";
        }
    }
    EXPECT_EQ(AndroidBack::count(), 0) << "Clear empties the stack too";
}

// Handlers hold their screens weakly: a destroyed object's or a closed opening's handler is skipped
// and dropped, and the press reaches the next live one.
TEST_F(AndroidBackTest, HandlersOfGoneOrClosedScreensAreSkippedAndDropped) {
    AndroidBack::Push(a, &Target::OnBack);
    ProbeScreen* alert = Open(UIID::Pop_Alert);  // not pooled: destroyed on close
    AndroidBack::Push(alert, &UIObject::Close);
    ProbeScreen* notice = Open(UIID::Pop_Notice);  // pooled: kept, closed
    AndroidBack::Push(notice, &UIObject::Close);
    Target* gone = Make("gone");
    AndroidBack::Push(gone, &Target::OnBack);
    EXPECT_EQ(AndroidBack::count(), 4);

    Object::Destroy(gone->Owner());
    AndroidBack::Press();  // the notice's handler closes the notice (which does not pop)
    EXPECT_FALSE(notice->IsOpened());
    EXPECT_EQ(AndroidBack::count(), 2);

    // Reopened, the pooled notice's old handler stays dead: it belonged to the earlier opening.
    ASSERT_EQ(Open(UIID::Pop_Notice), notice);
    EXPECT_EQ(AndroidBack::count(), 2);
    alert->Close();
    EXPECT_EQ(AndroidBack::count(), 1);
    AndroidBack::Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

}  // namespace
