// The window's part in the application's life, and the window backend under the dummy video driver.
#include <gtest/gtest.h>

#include "../ui/ViewFixture.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/WindowLifecycle.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Feeds window events to the lifecycle and checks the pauses and quit that reach a component, then
// opens a real window view and captures a frame. The recorder keeps each pause notice in order, so
// a repeated or missing notice shows up as a different list. The window test needs a video driver
// and skips itself where creating the view throws.
struct PauseRecorder : Component {
    std::vector<bool> pauses;
    bool quit = false;
    void OnPause(bool paused) override { pauses.push_back(paused); }
    void OnQuit() override { quit = true; }
};

TEST(WindowLifecycleTest, MinimisePausesRestoreResumesCloseQuits) {
    testing::Harness harness;
    auto* recorder = Object::Create("recorder")->AddComponent<PauseRecorder>();
    Runtime& runtime = harness.GetRuntime();
    WindowLifecycle lifecycle;

    lifecycle.Handle(WindowLifecycle::Event::Minimized, runtime);
    EXPECT_TRUE(runtime.Paused());
    lifecycle.Handle(WindowLifecycle::Event::Hidden, runtime);  // already paused: no second notice
    lifecycle.Handle(WindowLifecycle::Event::Restored, runtime);
    EXPECT_FALSE(runtime.Paused());
    lifecycle.Handle(WindowLifecycle::Event::Shown, runtime);  // not paused by the window: nothing
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));

    // Closing only requests the quit; the runtime has quit, and the component has been told, once
    // the next frame has run.
    lifecycle.Handle(WindowLifecycle::Event::CloseRequested, runtime);
    EXPECT_TRUE(runtime.QuitRequested());
    harness.StepFrames(1);
    EXPECT_TRUE(runtime.HasQuit());
    EXPECT_TRUE(recorder->quit);
}

TEST(WindowBackendTest, OpensAPortraitWindowAndDrawsFrames) {
    testing::Harness harness;
    ViewOptions options;
    options.backend = ViewBackend::Window;
    options.spriteFolder = engine::testing::FixturesDir() / "render" / "no-atlases";
    std::unique_ptr<View> view;
    try {
        view = View::Create(harness.GetRuntime(), options);
    } catch (const std::runtime_error& e) {
        // Only a std::runtime_error from creating the view leads to a skip; the checks below still
        // fail normally once a window is open.
        GTEST_SKIP() << "no video driver here: " << e.what();
    }
    EXPECT_EQ(view->GetScreen().Width(), 540);
    EXPECT_EQ(view->GetScreen().Height(), 960);
    EXPECT_NE(view->Window(), nullptr);
    EXPECT_TRUE(view->Backend().Draws());
    harness.StepFrames(2);
    auto frame = view->CaptureFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width(), 540);
}

}  // namespace
}  // namespace engine
