// The developer's tween test piece: the colour factor breathes to 1 and back from where it stood,
// the blend shows on the graphic, and the rotation shake loops without a target being needed.
#include "ui/button/TweenTest.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Object;

// Puts the rect, the image, the colour effect and the tween piece on one object, and the tests
// step the harness by hand to watch the tween move the picture.
class TweenTestTest : public ::testing::Test {
protected:
    TweenTestTest() {
        Object* object = Object::Create("piece");
        object->AddComponent<engine::RectTransform>();
        image = object->AddComponent<engine::Image>();
        // Black under a white effect colour makes each colour channel read as the factor itself: 0
        // + (1 - 0) * 0.25 = 0.25.
        image->SetColor({0.0f, 0.0f, 0.0f, 0.5f});
        effect = object->AddComponent<UIColorEffect>();
        effect->effectColor = {1.0f, 1.0f, 1.0f, 1.0f};
        effect->SetColorFactor(0.25f);
        piece = object->AddComponent<TweenTest>();
        piece->imgEffect = effect;
    }

    engine::testing::Harness h;
    engine::Image* image = nullptr;
    UIColorEffect* effect = nullptr;
    TweenTest* piece = nullptr;
};

TEST_F(TweenTestTest, TheColourFactorBreathesToOneAndBackWithoutEnd) {
    EXPECT_NEAR(image->GetColor().r, 0.25f, 1e-5f) << "the blend shows at once";
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f) << "the alpha stays the graphic's";
    // 1.02 s lands just past the peak, so the bound of 0.95 leaves room for the way back having
    // begun.
    h.StepSeconds(1.02);
    EXPECT_GT(effect->colorFactor(), 0.95f) << "full colour after about a second";
    EXPECT_NEAR(image->GetColor().g, effect->colorFactor(), 1e-5f);
    // 2.02 s in total is one round trip; the bounds allow a little of the next rise but no dip
    // below the starting 0.25.
    h.StepSeconds(1.0);
    EXPECT_LT(effect->colorFactor(), 0.35f) << "back near where it started";
    EXPECT_GE(effect->colorFactor(), 0.25f - 1e-4f);
    h.StepSeconds(5.0);
    EXPECT_TRUE(piece->breath().IsActive()) << "endless";

    effect->Owner()->SetActive(false);  // a disabled effect gives the graphic its own colour back
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.0f);
}

TEST_F(TweenTestTest, TheShakeLoopsOnTheTargetsRotationAndNeedsATarget) {
    EXPECT_FALSE(piece->ShakeOneWayLoop().IsActive()) << "no target: nothing to shake";
    Object* target = Object::Create("target");
    piece->trfTarget = target;
    engine::Sequence shake = piece->ShakeOneWayLoop();
    ASSERT_TRUE(shake.IsActive());
    bool turned = false;
    // Stops at the first frame with a nonzero angle, because a shake may pass through zero on a
    // single frame.
    for (int i = 0; i < 20 && !turned; ++i) {
        h.StepFrames(1);
        turned = target->Tf().LocalEulerAngles().z != 0.0f;
    }
    EXPECT_TRUE(turned);
    h.StepSeconds(3.0);
    EXPECT_TRUE(shake.IsActive()) << "looped far past one pass";
}

}  // namespace
