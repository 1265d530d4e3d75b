// A headless view for the stand-ins' screens: the null backend with fonts, a 540 x 960 screen, an
// exact frame step, and taps played through the pointer system.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Object.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"
#include "engine/render/View.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/StandInTest.h"
#include "platform/ui/ScreenKit.h"

namespace platform::testing {

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() : harness_(StepOptions()) {
        engine::ViewOptions options;
        options.backend = engine::ViewBackend::Null;
        options.sortingLayers = {"Default", "UI_0", "UI_6"};
        options.spriteFolder = engine::testing::FixturesDir() / "render" / "no-atlases";
        view_ = engine::View::Create(harness_.GetRuntime(), std::move(options));
    }
    ~ScreenTest() override { view_.reset(); }

    // A press and release on the centre of an element, one frame each, through the pointer system.
    void Tap(const engine::Component* element) {
        ASSERT_NE(element, nullptr);
        harness_.StepFrames(1);  // the layout places a screen built this frame
        const auto* rect = element->Owner()->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        glm::vec2 at = screenkit::ScreenCentre(*rect);
        auto& input = view_->GetInput();
        input.Queue(engine::InputEvent::MouseMove(at));
        input.Queue(engine::InputEvent::MouseDown(at));
        harness_.StepFrames(1);
        input.Queue(engine::InputEvent::MouseUp(at));
        harness_.StepFrames(1);
    }

    static std::string TextOf(engine::Object* root, const char* path) {
        engine::Object* object = root ? root->Find(path) : nullptr;
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }

    engine::testing::Harness harness_;
    std::unique_ptr<engine::View> view_;
};

}  // namespace platform::testing
