// Drawing speed: 2,000 world sprites and 300 text labels in one offscreen frame at 540 x 960, split
// into building the draw list (scene walk and composition) and rasterising it with the software
// renderer. Caches are warm: static labels and sprites (32-pixel pictures drawn at 30 pixels) cost
// no texture work per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameComposer.h"
#include "engine/render/FrameSceneBuilder.h"
#include "engine/render/PlaceholderRecipe.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/View.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Builds one scene of sprites and labels and times three slices of drawing it. SharedScene creates
// it on first use and hands the same one to each benchmark, so set-up and cache warming are paid
// once per process. BM_BuildDrawList turns the live objects into a DrawList, BM_Rasterise composes
// one list and then draws it again and again through the view's backend, and BM_OffscreenFrame
// runs a whole Runtime::Step. The view is created from the runtime, so it is declared after it and
// destroyed before it.
struct Scene {
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<View> view;

    Scene() {
        RuntimeOptions options;
        options.headless = true;
        runtime = std::make_unique<Runtime>(std::move(options));
        runtime->Start();
        ViewOptions viewOptions;
        viewOptions.backend = ViewBackend::Offscreen;
        // The layer names used by the sprites and the canvas below come from this list.
        viewOptions.sortingLayers = {"Default", "Background", "Monster", "UI_0"};
        // A folder that is not there, so the pictures come from the recipes below and the
        // benchmark needs no asset files.
        viewOptions.spriteFolder = "/nonexistent";
        view = View::Create(*runtime, viewOptions);

        Object* cameraObject = Object::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        // The size is half the visible height: 16 units over 960 pixels make 60 pixels per unit,
        // and 540 pixels are then 9 units wide. That is why the sprites are spread over -4.5 to
        // 4.5 and -8 to 8.
        cameraObject->AddComponent<Camera>()->SetOrthographicSize(8);

        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-4.5f, 4.5f), y(-8.0f, 8.0f);
        std::vector<SpritePtr> sprites;
        const PlaceholderShape shapes[] = {PlaceholderShape::Circle, PlaceholderShape::RoundRect,
                                           PlaceholderShape::Diamond, PlaceholderShape::Star};
        // Eight pictures from four shapes: each shape comes twice, and the fill differs every
        // time.
        for (int i = 0; i < 8; ++i) {
            PlaceholderRecipe recipe;
            recipe.shape = shapes[i % 4];
            recipe.size = {32, 32};
            recipe.fill = Color(0.2f + 0.1f * i, 0.5f, 0.8f - 0.08f * i, 1);
            // At 64 pixels per unit a 32-pixel picture is half a unit wide, which this camera
            // shows at 30 pixels.
            sprites.push_back(Sprite::FromPlaceholder("s" + std::to_string(i), recipe, {}, 64));
        }
        for (int i = 0; i < 2000; ++i) {
            Object* object = Object::Create("sprite");
            object->Tf().SetPosition({x(random), y(random), 0});
            auto* renderer = object->AddComponent<SpriteRenderer>();
            // Handed out in turn, so each picture is used by 250 sprites.
            renderer->SetSprite(sprites[static_cast<size_t>(i) % sprites.size()]);
            // Alternates between two layers and cycles through orders 0 to 4, so creation order is
            // not drawing order and the composer has real sorting to do.
            renderer->SetSorting(i % 2 ? "Monster" : "Background", i % 5);
        }
        Object* canvasObject = Object::Create("Hud");
        auto* canvas = canvasObject->AddComponent<Canvas>();
        canvas->SetSortingLayerName("UI_0");
        for (int i = 0; i < 300; ++i) {
            Object* label = Object::Create("label", canvasObject);
            auto* rect = label->AddComponent<RectTransform>();
            rect->SetSizeDelta({300, 60});
            // Three columns at -340, 0 and 340, and 100 rows from the integer division i / 3, at
            // heights from -950 to 931. Rows are 19 apart and boxes 60 high, so neighbouring boxes
            // overlap.
            rect->SetAnchoredPosition({(i % 3 - 1) * 340.0f, (i / 3 - 50) * 19.0f});
            auto* text = label->AddComponent<Text>();
            text->SetFontSize(40);
            // The index makes each text unique, so no two labels show the same string. Every
            // seventh one has Hangul, so the text path meets more than Latin letters.
            text->SetText(i % 7 == 0 ? "골드 +" + std::to_string(i) : "Label " + std::to_string(i));
        }
        runtime->Step();  // warms the texture and layout caches
        runtime->Step();
    }
};

Scene& SharedScene() {
    static Scene scene;
    return scene;
}

void BM_BuildDrawList(benchmark::State& state) {
    // Called for its effect: Build takes no scene argument and works on the objects that are
    // alive, so the scene has to exist first.
    Scene& scene = SharedScene();
    DrawList list;
    for (auto _ : state) {
        FrameComposer::Compose(FrameSceneBuilder::Build(), list);
        benchmark::DoNotOptimize(list.Size());
    }
    state.counters["commands"] = static_cast<double>(list.Size());
    (void)scene;
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

void BM_Rasterise(benchmark::State& state) {
    Scene& scene = SharedScene();
    DrawList list;
    // Composed once outside the loop, so that only the drawing is timed.
    FrameComposer::Compose(FrameSceneBuilder::Build(), list);
    for (auto _ : state)
        scene.view->Backend().Render(list, Color::Black());
}
BENCHMARK(BM_Rasterise)->Unit(benchmark::kMillisecond);

void BM_OffscreenFrame(benchmark::State& state) {
    Scene& scene = SharedScene();
    for (auto _ : state)
        scene.runtime->Step();
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
