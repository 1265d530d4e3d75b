// AudioClip: a sound ready to play, as 16-bit stereo samples at 44100 Hz (recipes and WAV files)
// or as the encoded bytes of an OGG file that the device backend decodes, with its length.
#pragma once

#include <cstdint>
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
    size_t FrameCount() const { return samples_.size() / kChannels; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    bool IsEncoded() const { return !encoded_.empty(); }
    const std::string& EncodedBytes() const { return encoded_; }
    // A recipe marked it as made to loop (music).
    bool MadeToLoop() const { return madeToLoop_; }

private:
    AudioClip() = default;

    std::string name_;
    std::vector<int16_t> samples_;
    std::string encoded_;
    double length_ = 0;
    bool madeToLoop_ = false;
};

}  // namespace engine
