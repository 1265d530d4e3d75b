// AudioClip: a sound ready to play, as 16-bit stereo samples at 44100 Hz (recipes and WAV files)
// or as the encoded bytes of an OGG file that the device backend decodes, with its length.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;  // frames per second
    static constexpr int kChannels = 2;

    // Samples interleaved left, right.
    AudioClip(std::string name, std::vector<int16_t> samples, bool madeToLoop = false);
    // An encoded clip: the backend decodes the bytes; the length comes from the file's header.
    static std::shared_ptr<AudioClip> Encoded(std::string name, std::string bytes, double lengthSeconds);
    // A clip of a known number of frames whose samples are made on their first read: a recipe is
    // mixed only once something plays it or looks at it (a headless run never does). The maker
    // must give exactly frames * kChannels samples, the same on every call.
    static std::shared_ptr<AudioClip> Deferred(std::string name, size_t frames, bool madeToLoop,
                                               std::function<std::vector<int16_t>()> make);

    // Loads a clip by resource path under the asset root ("Sound/Sfx/Click"): a recipe
    // "<path>.json" (rendered by AudioSynth), else "<path>.wav", else "<path>.ogg"; a path with
    // its own extension is taken as it is. A missing or unreadable clip is logged and gives null.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // Decoders for bytes already read; null with the reason in error on failure.
    static std::shared_ptr<AudioClip> FromWav(std::string name, const std::string& bytes, std::string* error);
    static std::shared_ptr<AudioClip> FromOgg(std::string name, std::string bytes, std::string* error);

    // Seconds; 0 for no clip.
    static double LengthOf(const std::shared_ptr<AudioClip>& clip) { return clip ? clip->Length() : 0.0; }

    const std::string& Name() const { return name_; }
    double Length() const { return length_; }
    size_t FrameCount() const { return frames_; }
    const std::vector<int16_t>& Samples() const;
    bool IsEncoded() const { return !encoded_.empty(); }
    const std::string& EncodedBytes() const { return encoded_; }
    // A recipe marked it as made to loop (music).
    bool MadeToLoop() const { return madeToLoop_; }

private:
    AudioClip() = default;

    std::string name_;
    mutable std::vector<int16_t> samples_;
    mutable std::function<std::vector<int16_t>()> make_;  // set until the samples are made
    size_t frames_ = 0;
    std::string encoded_;
    double length_ = 0;
    bool madeToLoop_ = false;
};

}  // namespace engine
