// Line materials: a line is drawn once per material, each pass tinted by its material, and a
// material's alpha tween moves that material alone.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/testing/Harness.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Checks a line's materials in two ways: by submitting the line straight into a draw list and
// reading the vertex colours of each pass, and by stepping the harness clock while alpha tweens
// run. Materials are addressed by their index in the list given to SetMaterials, and passes come
// out in that same order. Tweens are registered under the line itself, so killing by line or
// destroying its object ends them.
TEST(LineMaterialTest, ALineIsDrawnOncePerMaterialTintedByIt) {
    testing::Harness harness;
    Object* object = Object::Create("line");
    auto* line = object->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}});
    line->SetColors(Color(1, 0.5f, 1, 1), Color(1, 0.5f, 1, 1));

    struct Case {
        std::vector<Material> materials;
        std::vector<Color> passes;  // the colour of each drawn pass
    };
    // With no materials the line still gets one pass in its own colour. Otherwise each pass is the
    // channel-wise product: (1, 0.5, 1, 1) times (0.5, 1, 0, 1) gives (0.5, 0.5, 0, 1).
    const Case cases[] = {
        {{}, {Color(1, 0.5f, 1, 1)}},
        {{{"a", Color(1, 1, 1, 0.5f)}, {"b", Color(0.5f, 1, 0, 1)}},
         {Color(1, 0.5f, 1, 0.5f), Color(0.5f, 0.5f, 0, 1)}},
    };
    for (const Case& c : cases) {
        line->SetMaterials(c.materials);
        DrawList list;
        WorldDrawContext context{list, glm::mat4(100.0f), DrawState{}};
        // mat4(100) fills the whole diagonal, w included. Putting w back to 1 leaves a plain scale
        // of 100 per unit.
        context.worldToScreen[3][3] = 1.0f;
        line->Submit(context);
        ASSERT_EQ(list.Commands().size(), c.passes.size());
        for (size_t i = 0; i < c.passes.size(); ++i) {
            const DrawCommand& pass = list.Commands()[i];
            ASSERT_EQ(pass.kind, DrawCommand::Kind::Mesh);
            ASSERT_GT(pass.vertexCount, 0u);
            // Both ends of the line have the same colour, so one vertex stands for the whole pass.
            const Color& drawn = list.Vertices()[pass.firstVertex].color;
            EXPECT_FLOAT_EQ(drawn.r, c.passes[i].r) << "pass " << i;
            EXPECT_FLOAT_EQ(drawn.g, c.passes[i].g) << "pass " << i;
            EXPECT_FLOAT_EQ(drawn.b, c.passes[i].b) << "pass " << i;
            EXPECT_FLOAT_EQ(drawn.a, c.passes[i].a) << "pass " << i;
        }
    }
}

TEST(LineMaterialTest, AnAlphaTweenMovesItsMaterialAloneAndDiesWithTheLine) {
    testing::Harness harness;
    Object* object = Object::Create("line");
    auto* line = object->AddComponent<LineRenderer>();
    line->SetMaterials({{"a", Color(1, 0, 0, 0.5f)}, {"b", Color(0, 1, 0, 0.5f)}});

    MaterialTweens::Alpha(*line, 1, 1.0f, 0.5f);
    MaterialTweens::Alpha(*line, 7, 1.0f, 0.5f);  // no such material: nothing moves
    // One second outlasts the half-second tween, so the alpha has reached its target of 1.
    harness.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(line->GetMaterial(0)->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(line->GetMaterial(1)->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(line->GetMaterial(1)->color.g, 1.0f);

    MaterialTweens::Alpha(*line, 0, 0.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(line));
    // Killed before any time passes, the tween leaves alpha at 0.5 instead of running to 0.
    EXPECT_EQ(Tweens::Kill(line), 1);
    harness.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(line->GetMaterial(0)->Alpha(), 0.5f);

    MaterialTweens::Alpha(*line, 0, 0.0f, 1.0f);
    Object::Destroy(object);
    harness.StepSeconds(1.0);  // ends quietly with its line
    EXPECT_EQ(Tweens::Count(), 0u);
}

}  // namespace
}  // namespace engine
