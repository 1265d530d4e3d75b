// The SDL_mixer backend under SDL's dummy audio driver: voices get channels of their own, gains
// become channel volumes, and stops free the channel.
#include "engine/audio/AudioBackendSdl.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

testing::HarnessOptions Options(double step) {
    testing::HarnessOptions options;
    options.step = step;
    return options;
}

// Samples are interleaved stereo, so the count is frames times two. The values climb from -15000
// to 14700 in steps of 300 and start over, which keeps them within int16_t and makes the clip
// audible rather than silent.
std::shared_ptr<AudioClip> Clip(double seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * AudioClip::kSampleRate) * 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 100) * 300 - 15000);
    return std::make_shared<AudioClip>("tone", std::move(samples));
}

class AudioBackendSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Never a real sound card, also when the binary is run by hand.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        // Open reports failure through a null pointer and the error text, and the fatal assertion
        // keeps a test body from running without a backend.
        backend_ = AudioBackendSdl::Open(&error);
        ASSERT_TRUE(backend_) << error;
    }
    std::unique_ptr<AudioBackendSdl> backend_;
};

TEST_F(AudioBackendSdlTest, VoicesGetTheirOwnChannelsAndGainsBecomeVolumes) {
    const auto clip = Clip(2.0);
    ASSERT_TRUE(backend_->Start(1, clip, false, 1.0f));
    ASSERT_TRUE(backend_->Start(2, clip, true, 0.5f));
    EXPECT_NE(backend_->ChannelOf(1), backend_->ChannelOf(2));
    EXPECT_TRUE(backend_->DevicePlaying(1));
    // SDL_mixer counts volume from 0 to 128, so gain 1.0 gives 128, 0.5 gives 64 and the later
    // 0.25 gives 32.
    EXPECT_EQ(backend_->DeviceVolume(1), 128);
    EXPECT_EQ(backend_->DeviceVolume(2), 64);
    backend_->SetGain(2, 0.25f);
    EXPECT_EQ(backend_->DeviceVolume(2), 32);
    backend_->Stop(1);
    EXPECT_EQ(backend_->ChannelOf(1), -1);
    EXPECT_FALSE(backend_->Start(3, nullptr, false, 1.0f));
    // Many voices at once: channels are added as needed.
    for (AudioBackend::Voice voice = 10; voice < 80; ++voice) ASSERT_TRUE(backend_->Start(voice, clip, false, 1.0f));
    // Seventy more voices were started beside voice 2, so the last one must sit on a high channel
    // number.
    EXPECT_GE(backend_->ChannelOf(79), 64);
}

TEST_F(AudioBackendSdlTest, TheSystemTimesVoicesOnTheFrameClockWithTheDeviceBackend) {
    testing::Harness h(Options(0.25));
    // The raw pointer is taken before the move, because backend_ is empty afterwards. It stays
    // usable only as long as audio, the new owner, lives.
    auto* sdl = backend_.get();
    AudioSystem audio(h.GetRuntime(), std::move(backend_));
    auto* source = Object::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Clip(1.0));
    source->SetVolume(0.5f);
    source->Play();
    // The number is kept because the voice is looked up again after it has ended.
    const auto voice = audio.Voices().at(0).voice;
    EXPECT_EQ(sdl->DeviceVolume(voice), 64);
    // Three frames of 0.25 s reach 0.75 s of a 1.0 s clip; the fourth reaches the end, and the
    // voice must then give up its channel.
    h.StepFrames(3);
    EXPECT_TRUE(source->IsPlaying());
    h.StepFrames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(sdl->ChannelOf(voice), -1);
}

TEST(AudioBackendChoice, TheNullDeviceIsSilentAndTheSdlDeviceOpensUnderTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    EXPECT_STREQ(CreateAudioBackend(AudioDevice::Null)->Name(), "null");
    EXPECT_STREQ(CreateAudioBackend(AudioDevice::Sdl)->Name(), "sdl");
}

}  // namespace
}  // namespace engine
