// Recipes render deterministically, with the lengths, pitches and layering they describe, and bad
// recipes are refused with a reason.
#include "engine/audio/AudioSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

std::shared_ptr<AudioClip> Render(const Json& recipe) {
    std::string error;
    auto clip = AudioSynth::Render(recipe, "test", &error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

// Upward zero crossings of the left channel per second.
double MeasuredFrequency(const AudioClip& clip, size_t fromFrame, size_t toFrame) {
    int crossings = 0;
    const auto& s = clip.Samples();
    for (size_t i = fromFrame + 1; i < toFrame; ++i)
        if (s[2 * (i - 1)] < 0 && s[2 * i] >= 0) ++crossings;
    return crossings * static_cast<double>(AudioClip::kSampleRate) / static_cast<double>(toFrame - fromFrame);
}

int Peak(const AudioClip& clip, size_t fromFrame, size_t toFrame, int channel) {
    int peak = 0;
    for (size_t i = fromFrame; i < toFrame; ++i) peak = std::max(peak, std::abs(int{clip.Samples()[2 * i + channel]}));
    return peak;
}

TEST(AudioSynth, TheSameRecipeGivesTheSameSamplesAndTheSeedChangesTheNoise) {
    const Json recipe = Json::parse(R"({"seed": 7, "voices": [
        {"wave": "noise", "duration": 0.2, "gain": 0.5},
        {"wave": "square", "frequency": 880, "frequencyEnd": 220, "duty": 0.25, "start": 0.05, "duration": 0.3}]})");
    const auto first = Render(recipe);
    const auto second = Render(recipe);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Samples(), second->Samples());
    Json reseeded = recipe;
    reseeded["seed"] = 8;
    EXPECT_NE(Render(reseeded)->Samples(), first->Samples());
    EXPECT_NEAR(first->Length(), 0.35, 1e-4);
}

TEST(AudioSynth, RendersPitchEnvelopePanAndLayeredVoices) {
    const auto clip = Render(Json::parse(R"({"length": 1.0, "voices": [
        {"wave": "sine", "frequency": 440, "duration": 0.5, "pan": -1, "attack": 0.01, "release": 0.1},
        {"wave": "sine", "frequency": 220, "start": 0.5, "pan": 1}]})"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FrameCount(), 44100u);
    EXPECT_NEAR(MeasuredFrequency(*clip, 2000, 20000), 440.0, 5.0);
    // Panned hard left: nothing on the right while the first voice plays.
    EXPECT_EQ(Peak(*clip, 0, 22000, 1), 0);
    EXPECT_GT(Peak(*clip, 2000, 20000, 0), 30000);
    // The release brings the first voice to silence at its end; the second voice runs to the clip's end.
    EXPECT_LT(Peak(*clip, 22040, 22050, 0), 200);
    EXPECT_GT(Peak(*clip, 30000, 44000, 1), 30000);
}

TEST(AudioSynth, ATunePlaysItsNotesInTimeAndCanBeMarkedToLoop) {
    const auto clip = Render(Json::parse(R"({"loop": true, "tune": {"tempo": 120, "tracks": [
        {"voice": {"wave": "triangle", "attack": 0.005, "release": 0.005}, "notes": "A4/1 -/1 A5/2"}]}})"));
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->MadeToLoop());
    EXPECT_NEAR(clip->Length(), 2.0, 1e-4);  // four beats at 120 per minute
    EXPECT_NEAR(MeasuredFrequency(*clip, 1000, 20000), 440.0, 5.0);
    EXPECT_EQ(Peak(*clip, 23000, 43000, 0), 0);  // the rest
    EXPECT_NEAR(MeasuredFrequency(*clip, 46000, 86000), 880.0, 5.0);
}

// FNV-1a over the samples, to pin a whole mix in one number.
uint64_t HashOf(const std::vector<int16_t>& samples) {
    uint64_t hash = 1469598103934665603ull;
    for (int16_t s : samples) {
        hash ^= static_cast<uint16_t>(s);
        hash *= 1099511628211ull;
    }
    return hash;
}

TEST(AudioSynth, TheMixIsMadeOnItsFirstReadAndStaysTheSameSampleForSample) {
    std::shared_ptr<AudioClip> clip;
    {
        // Every wave, sweeps, envelope stages, pan, a rest and a sweeping tune; the recipe is gone
        // before the samples are read.
        const Json recipe = Json::parse(R"({"seed": 3, "gain": 0.9, "voices": [
            {"wave": "sine", "frequency": 660, "frequencyEnd": 110, "duration": 0.25, "pan": -0.4, "decay": 0.05, "sustain": 0.6},
            {"wave": "noise", "frequency": 2000, "frequencyEnd": 300, "start": 0.1, "duration": 0.2, "gain": 0.7},
            {"wave": "noise", "start": 0.2, "duration": 0.05},
            {"wave": "saw", "frequency": 220, "start": 0.05, "pan": 0.8, "attack": 0.5, "release": 0.5}],
            "tune": {"tempo": 180, "tracks": [{"voice": {"wave": "square", "duty": 0.3, "frequency": 440, "frequencyEnd": 330},
                                              "notes": "C5/0.5 -/0.25 Eb4/0.5 G#3/1"}]}})");
        clip = Render(recipe);
    }
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FrameCount(), 33075u);
    EXPECT_NEAR(clip->Length(), 0.75, 1e-9);
    ASSERT_EQ(clip->Samples().size(), 2 * 33075u);
    // The values the mix gave when it was made at load time, before it was put off to the first read.
    EXPECT_EQ(HashOf(clip->Samples()), 0x82192aeb63b80f20ull);
    EXPECT_EQ(HashOf(clip->Samples()), 0x82192aeb63b80f20ull);  // made once, read again
    const auto steady = Render(Json::parse(R"({"length": 0.3, "voices": [{"wave": "triangle", "frequency": 330, "gain": 0.5}]})"));
    ASSERT_TRUE(steady);
    EXPECT_EQ(HashOf(steady->Samples()), 0xb33b6a3f35967c75ull);
}

TEST(AudioSynth, RefusesBadRecipesWithAReason) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"[]", "must be a JSON object"},
        {"{}", "needs voices, a tune or a length"},
        {R"({"voices": [{"wave": "organ"}]})", "is not sine"},
        {R"({"voices": [{"frequency": 440}]})", "wave is required"},
        {R"({"voices": [{"wave": "sine", "frequency": -3}]})", "voices[0].frequency must be between"},
        {R"({"voices": [{"wave": "sine", "gain": "loud"}]})", "voices[0].gain must be a number"},
        {R"({"length": 500, "voices": [{"wave": "sine"}]})", "recipe.length must be between"},
        {R"({"tune": {"tracks": [{"voice": {"wave": "sine"}, "notes": "H4/1"}]}})", "bad pitch"},
        {R"({"tune": {"tracks": [{"voice": {"wave": "sine"}, "notes": "C4/x"}]}})", "bad beats"},
        {R"({"tune": {"tracks": [{"voice": {"wave": "sine"}, "notes": "C4"}]}})", "lacks /beats"},
        {R"({"tune": {"tempo": 20, "tracks": [{"voice": {"wave": "sine"}, "notes": "C4/64 C4/64"}]}})",
         "longer than 180 seconds"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(AudioSynth::Render(Json::parse(text), "bad", &error), nullptr);
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
