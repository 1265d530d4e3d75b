// A headless runtime with a view for UI and drawing tests: the game's sorting layers, a 540 x 960
// screen, and the test's own sprite folder (none by default).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/input/InputState.h"
#include "engine/render/View.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

inline std::vector<std::string> GameSortingLayers() {
    return {"Default",   "Background", "WorldObject",
            "TrapBack",  "Monster",    "TrapFront",
            "Platforms", "FxBack",     "InteractiveObject",
            "FxFront",   "HUDFx",      "ForeGround",
            "UI_0",      "UI_1",       "UI_2",
            "UI_3",      "UI_4",       "UI_5",
            "UI_6"};
}

class ViewTest : public ::testing::Test {
protected:
    explicit ViewTest(ViewBackend backend = ViewBackend::Null) {
        ViewOptions options;
        options.backend = backend;
        options.sortingLayers = GameSortingLayers();
        options.spriteFolder = engine::testing::FixturesDir() / "render" / "no-atlases";
        view_ = View::Create(harness_.GetRuntime(), std::move(options));
    }
    ~ViewTest() override { view_.reset(); }

    View& GetView() { return *view_; }

    // A root canvas at design size 1080 x 1920 on the 540 x 960 screen (scale 0.5).
    Canvas* MakeCanvas(const std::string& name, const std::string& layer = "UI_0", int order = 0) {
        Object* object = Object::Create(name);
        auto* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingLayerName(layer);
        canvas->SetSortingOrder(order);
        canvas->UpdateRoot();
        return canvas;
    }

    // A child element with a rectangle: anchors, pivot, anchored position and size delta.
    static RectTransform* MakeRect(Object* parent, const std::string& name, glm::vec2 anchorMin,
                                   glm::vec2 anchorMax, glm::vec2 position, glm::vec2 sizeDelta,
                                   glm::vec2 pivot = glm::vec2(0.5f)) {
        Object* object = Object::Create(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(sizeDelta);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    // A plain image element (a colour without a sprite) centred at `position` from the parent's centre.
    static Image* MakeImage(Object* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                            Color color = Color::White()) {
        RectTransform* rect = MakeRect(parent, name, glm::vec2(0.5f), glm::vec2(0.5f), position, size);
        auto* image = rect->Owner()->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    // A full-screen image on a canvas.
    static Image* MakeFullScreen(Object* parent, const std::string& name, Color color = Color::White()) {
        RectTransform* rect =
            MakeRect(parent, name, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(0.0f));
        auto* image = rect->Owner()->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    // Mouse input played into the next frames, positions in screen pixels (y up).
    void Queue(InputEvent event) { view_->GetInput().Queue(std::move(event)); }
    void MouseDown(glm::vec2 at) {
        Queue(InputEvent::MouseMove(at));
        Queue(InputEvent::MouseDown(at));
        harness_.StepFrames(1);
    }
    void MouseMove(glm::vec2 at) {
        Queue(InputEvent::MouseMove(at));
        harness_.StepFrames(1);
    }
    void MouseUp(glm::vec2 at) {
        Queue(InputEvent::MouseMove(at));
        Queue(InputEvent::MouseUp(at));
        harness_.StepFrames(1);
    }
    void Tap(glm::vec2 at) {
        MouseDown(at);
        MouseUp(at);
    }

    Harness harness_;
    std::unique_ptr<View> view_;
};

}  // namespace engine::testing
