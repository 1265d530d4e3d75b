// Clip loading: recipes, WAV decoding through SDL's converter, OGG lengths from the stream's pages.
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSynth.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace engine {
namespace {

// Builds AudioClips from files and from bytes already read. Load finds the file for a resource
// path and picks the decoder by its extension: recipes go to AudioSynth, WAV data is converted to
// 16-bit stereo at 44100 Hz, and OGG data stays encoded with only its length worked out. A clip
// holds either samples, a maker that yields them on the first Samples call, or encoded bytes.
// Decoders report failure as null with a text in error, which Load logs.
constexpr size_t kMaxClipFileBytes = 64 * 1024 * 1024;

// The size is checked before anything is read, so an oversized file costs no memory. An empty file
// gives an empty string and true, and is then refused by the decoder.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxClipFileBytes) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

// Starts at the highest byte and shifts down to the first, so the result doesn't depend on the
// machine's byte order. The bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100. A count above 8
// would push bytes out of the value.
uint64_t ReadLe(const unsigned char* bytes, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, bool madeToLoop)
    : name_(std::move(name)), samples_(std::move(samples)), madeToLoop_(madeToLoop) {
    // An odd sample has no partner for the other channel, so it is dropped: 5 samples become 4,
    // which is 2 frames.
    if (samples_.size() % kChannels != 0) samples_.pop_back();
    frames_ = samples_.size() / kChannels;
    length_ = static_cast<double>(frames_) / kSampleRate;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, size_t frames, bool madeToLoop,
                                               std::function<std::vector<int16_t>()> make) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->make_ = std::move(make);
    clip->frames_ = frames;
    // The length comes from the promised frame count, so asking for it doesn't run the maker.
    clip->length_ = static_cast<double>(frames) / kSampleRate;
    clip->madeToLoop_ = madeToLoop;
    return clip;
}

const std::vector<int16_t>& AudioClip::Samples() const {
    if (make_) {
        // The maker is moved to a local so that it runs once, and whatever it captured is freed
        // when this block ends.
        auto make = std::move(make_);
        make_ = nullptr;
        samples_ = make();
        // Holds the clip to the frame count already given out: a short result is filled up with
        // zeros, a long one is cut.
        samples_.resize(frames_ * kChannels);
    }
    return samples_;
}

// frames_ stays 0 and samples_ stays empty for such a clip; only length_ says how long it is.
std::shared_ptr<AudioClip> AudioClip::Encoded(std::string name, std::string bytes, double lengthSeconds) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->encoded_ = std::move(bytes);
    clip->length_ = lengthSeconds;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, const std::string& bytes, std::string* error) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands the stream to SDL, which closes it on success and on failure alike.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length)) {
        if (error) *error = std::string("not a readable WAV file: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT convert;
    // Only a negative result is an error; 0 means that the data already has the wanted format.
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kChannels, kSampleRate) < 0) {
        SDL_FreeWAV(buffer);
        if (error) *error = std::string("unsupported WAV format: ") + SDL_GetError();
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest stage. For example, 8-bit mono at
    // 22050 Hz grows eightfold: twice each for sample size, channels and rate.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, convert.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
        if (error) *error = std::string("WAV conversion failed: ") + SDL_GetError();
        return nullptr;
    }
    // len_cvt is the size after a conversion; without one, the loaded length still holds.
    const size_t outBytes = convert.needed ? static_cast<size_t>(convert.len_cvt) : length;
    std::vector<int16_t> samples(outBytes / sizeof(int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(std::string name, std::string bytes, std::string* error) {
    // The first page holds the identification header (sample rate at byte 12 of the packet);
    // the last page's granule position is the stream's length in frames.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        if (error) *error = why;
        return nullptr;
    };
    // The minimum size also keeps the read of data[26] in bounds and size - 27 below from
    // wrapping.
    if (size < 58 || std::memcmp(data, "OggS", 4) != 0) return fail("not an OGG file");
    const size_t segments = data[26];
    // The packet follows the 27 fixed header bytes and the segment table, so with one segment it
    // starts at byte 28.
    const size_t packet = 27 + segments;
    if (packet + 16 > size || std::memcmp(data + packet, "\x01vorbis", 7) != 0) return fail("not an OGG Vorbis stream");
    const uint64_t rate = ReadLe(data + packet + 12, 4);
    if (rate == 0 || rate > 384000) return fail("bad sample rate in the OGG header");
    uint64_t granule = 0;
    // Searches backwards for the last page, starting where a full 27-byte page header still fits,
    // so the granule read stays in bounds. The test before the decrement lets at reach 0 without
    // wrapping.
    for (size_t at = size - 27 + 1; at-- > 0;) {
        if (std::memcmp(data + at, "OggS", 4) == 0) {
            granule = ReadLe(data + at + 6, 8);
            break;
        }
    }
    // All bits set marks a page on which no packet ends, so it gives no length. Otherwise a
    // granule of 132300 at 44100 Hz makes 3 seconds.
    if (granule == 0 || granule == ~uint64_t{0}) return fail("no length in the OGG stream");
    return Encoded(std::move(name), std::move(bytes), static_cast<double>(granule) / static_cast<double>(rate));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    const std::string path(resourcePath);
    const bool hasExtension = std::filesystem::path(path).has_extension();
    // The first file that exists decides: if a recipe is there but broken, the result is null and
    // a WAV beside it isn't tried.
    for (const char* extension : {".json", ".wav", ".ogg"}) {
        const std::optional<std::filesystem::path> file = Resources::FileOf(path, extension);
        if (!file) {
            Log::Error("Audio clip path refused: " + path);
            return nullptr;
        }
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(*file, ignored)) {
            if (hasExtension) break;
            continue;
        }
        // The kind is read from the file found, not from the loop's extension, because a path may
        // bring its own.
        const std::string kind = file->extension().string();
        std::string error;
        std::shared_ptr<AudioClip> clip;
        if (kind == ".json") {
            auto recipe = Resources::LoadJson(path);
            if (!recipe) {
                error = recipe.Error();
            } else {
                clip = AudioSynth::Render(*recipe, path, &error);
            }
        } else {
            std::string bytes;
            if (!ReadFile(*file, bytes)) {
                error = "cannot read the file";
            } else if (kind == ".wav") {
                clip = FromWav(path, bytes, &error);
            } else if (kind == ".ogg") {
                clip = FromOgg(path, std::move(bytes), &error);
            } else {
                error = "not a WAV, OGG or recipe file";
            }
        }
        if (!clip) Log::Error("Audio clip " + path + " cannot be loaded: " + error);
        return clip;
    }
    Log::Error("Audio clip not found: " + path);
    return nullptr;
}

}  // namespace engine
