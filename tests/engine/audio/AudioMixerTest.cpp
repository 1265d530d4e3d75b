// Mixer trees: group look-up by sub-path, exposed parameters over snapshots, timed transitions and
// the gain product down the chain.
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A function that returns a value cannot use ASSERT_TRUE, so a failed parse is recorded here and
// null is still returned. Callers that could meet a null check the result themselves.
std::shared_ptr<AudioMixer> Make(const char* text, const char* name = "Master") {
    std::string error;
    auto mixer = AudioMixer::FromJson(Json::parse(text), name, &error);
    EXPECT_TRUE(mixer) << error;
    return mixer;
}

const char* const kMaster = R"({
    "groups": {"name": "Master", "children": [
        {"name": "Sfx", "volume": -6, "children": [{"name": "UI"}, {"name": "Battle", "children": [{"name": "Sfx"}]}]},
        {"name": "Bgm"}]},
    "exposed": {"SfxVol": "Master/Sfx", "BgmVol": "Master/Bgm"},
    "snapshots": {"Snapshot": {}, "Paused": {"Master": -20, "Master/Sfx": -80}, "Quiet": {"Master/Bgm": -40}},
    "startSnapshot": "Snapshot"})";

TEST(AudioMixer, FindsGroupsBySubPathWithZeroOneOrSeveralMatches) {
    const auto mixer = Make(kMaster);
    ASSERT_TRUE(mixer);
    // A query matches whole, case-sensitive path segments at the end of a group's path, so "Sfx"
    // finds two groups while "fx" and "sfx" find none. A leading slash ties the query to the root:
    // "/Master/Sfx" matches, "/Sfx" does not. The expected lists also fix the order of the
    // results, parent before descendant.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"Sfx", {"Master/Sfx", "Master/Sfx/Battle/Sfx"}},
        {"Battle/Sfx", {"Master/Sfx/Battle/Sfx"}},
        {"/Master/Sfx", {"Master/Sfx"}},
        {"Master", {"Master"}},
        {"UI", {"Master/Sfx/UI"}},
        {"/Sfx", {}},
        {"sfx", {}},
        {"Voice", {}},
        {"", {}},
        {"Master//Sfx", {}},
        {"fx", {}},
    };
    for (const auto& [query, paths] : cases) {
        SCOPED_TRACE(query);
        std::vector<std::string> found;
        for (const auto& group : mixer->FindMatchingGroups(query)) found.push_back(group->Path());
        EXPECT_EQ(found, paths);
    }
}

TEST(AudioMixer, GainIsTheProductDownTheChainAndAnExposedParameterOverridesTheSnapshot) {
    const auto mixer = Make(kMaster);
    const auto ui = mixer->FindMatchingGroups("UI").front();
    const auto sfx = mixer->FindMatchingGroups("/Master/Sfx").front();
    // UI and Master state no volume and count as 0 dB, so the chain is 0 - 6 + 0 = -6 dB.
    // Multiplying gains is the same as adding decibels.
    EXPECT_NEAR(ui->EffectiveGain(), DbToGain(-6.0f), 1e-6);

    // A duration of 0 applies the snapshot at once, with no Advance call.
    mixer->TransitionTo("Paused", 0);
    EXPECT_FLOAT_EQ(mixer->FindMatchingGroups("Master").front()->VolumeDb(), -20.0f);
    EXPECT_EQ(sfx->Gain(), 0.0f);  // -80 dB is silence
    EXPECT_EQ(ui->EffectiveGain(), 0.0f);

    // The parameter wins over the snapshot until it is cleared.
    ASSERT_TRUE(mixer->SetParameter("SfxVol", 0.0f));
    EXPECT_FLOAT_EQ(sfx->VolumeDb(), 0.0f);
    // With Sfx lifted to 0 dB by the parameter, only Master's -20 dB from the snapshot is left in
    // the chain.
    EXPECT_NEAR(ui->EffectiveGain(), DbToGain(-20.0f), 1e-6);
    mixer->TransitionTo("Snapshot", 0);
    EXPECT_FLOAT_EQ(sfx->VolumeDb(), 0.0f);
    ASSERT_TRUE(mixer->ClearParameter("SfxVol"));
    EXPECT_FLOAT_EQ(sfx->VolumeDb(), -6.0f);
    // With no value set, the parameter reads back the level its group has now, here the -6 dB from
    // the mixer's own definition.
    EXPECT_FLOAT_EQ(*mixer->GetParameter("SfxVol"), -6.0f);

    // Muting through the parameter holds through a snapshot change.
    mixer->SetParameter("SfxVol", -80.0f);
    // Quiet names only Bgm, so without the parameter Sfx would return to -6 dB and UI would be
    // heard again.
    mixer->TransitionTo("Quiet", 0);
    EXPECT_EQ(ui->EffectiveGain(), 0.0f);
    EXPECT_TRUE(mixer->IsParameterSet("SfxVol"));

    EXPECT_FALSE(mixer->SetParameter("NoSuch", 0.0f));
    EXPECT_FALSE(mixer->ClearParameter("NoSuch"));
    EXPECT_FALSE(mixer->GetParameter("NoSuch"));
    mixer->SetParameter("BgmVol", -500.0f);
    // Values below the range are clamped to the -80 dB floor, not refused.
    EXPECT_FLOAT_EQ(*mixer->GetParameter("BgmVol"), -80.0f);
}

TEST(AudioMixer, ASnapshotTransitionMovesLinearlyInDecibels) {
    const auto mixer = Make(kMaster);
    const auto master = mixer->Root();
    const auto bgm = mixer->FindMatchingGroups("Bgm").front();
    ASSERT_TRUE(mixer->TransitionTo("Paused", 2.0));
    EXPECT_EQ(mixer->CurrentSnapshot(), "Paused");
    EXPECT_TRUE(mixer->InTransition());
    // Starting a timed transition moves nothing by itself; the volumes change as Advance is
    // called. The current snapshot's name, however, is already the target's.
    EXPECT_FLOAT_EQ(master->VolumeDb(), 0.0f);
    mixer->Advance(1.0);
    // One of two seconds is half the way from 0 to -20 dB, hence -10 dB. Bgm is not named in
    // Paused and stays at its own 0 dB.
    EXPECT_FLOAT_EQ(master->VolumeDb(), -10.0f);
    EXPECT_FLOAT_EQ(bgm->VolumeDb(), 0.0f);
    // Halfway there, a new transition starts from where the volumes are.
    ASSERT_TRUE(mixer->TransitionTo("Quiet", 1.0));
    mixer->Advance(0.5);
    // Quiet leaves Master out, so Master heads back to its own 0 dB from the -10 dB it had
    // reached: halfway is -5 dB. Bgm goes from 0 to -40 dB and is at -20 dB.
    EXPECT_FLOAT_EQ(master->VolumeDb(), -5.0f);
    EXPECT_FLOAT_EQ(bgm->VolumeDb(), -20.0f);
    // Advancing far past the end must land on the target exactly, without overshooting it.
    mixer->Advance(10.0);
    EXPECT_FALSE(mixer->InTransition());
    EXPECT_FLOAT_EQ(bgm->VolumeDb(), -40.0f);
    // An unknown snapshot changes nothing.
    EXPECT_FALSE(mixer->TransitionTo("Exit", 0));
    EXPECT_EQ(mixer->CurrentSnapshot(), "Quiet");
}

TEST(AudioMixer, AMixerSentIntoAnotherGroupTakesItsGainAndLoopsAreRefused) {
    const auto master = Make(kMaster);
    const auto sfx = Make(R"({"groups": {"name": "Sfx", "children": [{"name": "Hit", "volume": -6}]},
                              "exposed": {"SfxVol": "Sfx"}, "output": {"mixer": "Master", "group": "Sfx"}})", "Sfx");
    EXPECT_EQ(sfx->OutputMixerName(), "Master");
    // The output in the JSON is only a pair of names; the test makes the link itself by passing
    // the group object.
    ASSERT_TRUE(sfx->SetOutput(master->FindMatchingGroups("/Master/Sfx").front()));
    const auto hit = sfx->FindMatchingGroups("Hit").front();
    // Hit's -6 dB, the Sfx root's 0 dB, Master/Sfx's -6 dB and Master's 0 dB add up to -12 dB.
    EXPECT_NEAR(hit->EffectiveGain(), DbToGain(-12.0f), 1e-6);
    master->TransitionTo("Paused", 0);
    EXPECT_EQ(hit->EffectiveGain(), 0.0f);
    // Hit already ends in master through sfx, so this link would close a circle and the walk down
    // the chain would never finish. The next line tries the shortest such circle, a mixer sent
    // into itself.
    EXPECT_FALSE(master->SetOutput(hit));
    EXPECT_FALSE(sfx->SetOutput(sfx->Root()));
}

TEST(AudioMixer, RefusesBadMixersWithAReason) {
    // Each text is valid JSON, so the refusal comes from FromJson and not from the parser. The
    // reason is only a fragment of the message, which leaves the rest of the wording free to
    // change.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"[]", "must be a JSON object"},
        {"{}", "groups is required"},
        {R"({"groups": {"name": ""}})", "non-empty name"},
        {R"({"groups": {"name": "A/B"}})", "without '/'"},
        {R"({"groups": {"name": "M", "children": [{"name": "X"}, {"name": "X"}]}})", "share the path"},
        {R"({"groups": {"name": "M", "volume": 30}})", "between -80 and 20"},
        {R"({"groups": {"name": "M"}, "exposed": {"Vol": "M/Nope"}})", "names no group"},
        {R"({"groups": {"name": "M"}, "snapshots": {"S": {"M": "loud"}}})", "must be a number"},
        {R"({"groups": {"name": "M"}, "startSnapshot": "Missing"})", "startSnapshot"},
        {R"({"groups": {"name": "M"}, "output": {"mixer": "X"}})", "output must name"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(AudioMixer::FromJson(Json::parse(text), "Bad", &error), nullptr);
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
