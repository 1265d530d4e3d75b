// Recipe checking and rendering: oscillators with envelopes and sweeps, mixed in double precision
// when the clip's samples are first read.
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kPi = 3.14159265358979323846;
// Both limits are also written out as digits in Render's error texts, so a new value here needs
// the same change there.
constexpr size_t kMaxVoices = 64;
constexpr size_t kMaxNotes = 4096;

// Thrown by every check below and caught in Render, which passes its text on unchanged; other
// exceptions get a "bad recipe: " prefix there.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    double frequency = 440;
    std::optional<double> frequencyEnd;
    double duty = 0.5;
    double start = 0;
    // Empty means an open voice, which sounds until the clip ends; Render resolves it once the
    // clip's length is known.
    std::optional<double> duration;
    double gain = 1;
    double pan = 0;
    double attack = 0.005;
    double decay = 0;
    double sustain = 1;
    double release = 0.02;
};

// An absent key gives the fallback without a range check. A key that is present, even as null, has
// to hold a finite number within low..high, both ends included. The test with contains comes first
// because operator[] on a const object may not be asked for a missing key.
double Number(const Json& object, const char* key, double fallback, double low, double high, const std::string& where) {
    if (!object.contains(key)) return fallback;
    const Json& value = object[key];
    if (!value.is_number()) throw RecipeError(where + "." + key + " must be a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < low || number > high) {
        std::ostringstream text;
        text << where << "." << key << " must be between " << low << " and " << high;
        throw RecipeError(text.str());
    }
    return number;
}

// where is the path put in front of each error text, such as "voices[2]", so the message names the
// bad member. With inTune set, start and duration are not read at all, so values given for them
// have no effect.
Voice ReadVoice(const Json& json, const std::string& where, bool inTune) {
    if (!json.is_object()) throw RecipeError(where + " must be an object");
    Voice voice;
    if (!json.contains("wave") || !json["wave"].is_string()) throw RecipeError(where + ".wave is required");
    const std::string wave = json["wave"].get<std::string>();
    if (wave == "sine") voice.wave = Wave::Sine;
    else if (wave == "square") voice.wave = Wave::Square;
    else if (wave == "triangle") voice.wave = Wave::Triangle;
    else if (wave == "saw") voice.wave = Wave::Saw;
    else if (wave == "noise") voice.wave = Wave::Noise;
    else throw RecipeError(where + ".wave \"" + wave + "\" is not sine, square, triangle, saw or noise");
    // Noise may go down to 0, which RenderVoice takes as a fresh value for each sample. Tones
    // start at 1 Hz, so the sweep's ratio f1 / f0 has no zero divisor.
    const double lowest = voice.wave == Wave::Noise ? 0.0 : 1.0;
    voice.frequency = Number(json, "frequency", voice.wave == Wave::Noise ? 0.0 : 440.0, lowest, 20000, where);
    // Read only when present, so that an absent end pitch stays empty and means no sweep; the
    // fallback of 0 is never used.
    if (json.contains("frequencyEnd")) voice.frequencyEnd = Number(json, "frequencyEnd", 0, lowest, 20000, where);
    voice.duty = Number(json, "duty", 0.5, 0.05, 0.95, where);
    if (!inTune) {
        voice.start = Number(json, "start", 0, 0, AudioSynth::kMaxLength, where);
        if (json.contains("duration")) voice.duration = Number(json, "duration", 0, 0, AudioSynth::kMaxLength, where);
    }
    voice.gain = Number(json, "gain", 1, 0, 1, where);
    voice.pan = Number(json, "pan", 0, -1, 1, where);
    voice.attack = Number(json, "attack", 0.005, 0, AudioSynth::kMaxLength, where);
    voice.decay = Number(json, "decay", 0, 0, AudioSynth::kMaxLength, where);
    voice.sustain = Number(json, "sustain", 1, 0, 1, where);
    voice.release = Number(json, "release", 0.02, 0, AudioSynth::kMaxLength, where);
    return voice;
}

// Frequency of a pitch name such as "C4", "F#3" or "Bb2"; nullopt for a rest ("-").
std::optional<double> PitchFrequency(const std::string& pitch, const std::string& where) {
    if (pitch == "-") return std::nullopt;
    static const int semitoneOf[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G') throw RecipeError(where + ": bad pitch \"" + pitch + "\"");
    // An accidental may leave the octave: "Cb4" gives -1 and so lands on B3, while "B#" gives 12,
    // the C above.
    int semitone = semitoneOf[pitch[0] - 'A'];
    size_t at = 1;
    if (pitch[at] == '#') ++semitone, ++at;
    else if (pitch[at] == 'b') --semitone, ++at;
    // Exactly one digit must remain. The size is compared first, so "C#", where at is already past
    // the last letter, is refused before the digit is looked at.
    if (at + 1 != pitch.size() || pitch[at] < '0' || pitch[at] > '8')
        throw RecipeError(where + ": bad pitch \"" + pitch + "\"");
    const int octave = pitch[at] - '0';
    // Semitones from A4, which is 9 above C4. "C4" gives 0 + 0 - 9 = -9, about 261.63 Hz; "Bb2"
    // gives -24 + 10 - 9 = -23, about 116.54 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

// Deterministic noise in -1..1 (xorshift32).
struct Noise {
    uint32_t state;
    // Xorshift never leaves a state of zero, so seed 0 is swapped for a fixed non-zero constant.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The divisor is half the largest 32-bit value: the top state gives 2 - 1 = 1, and state 1
        // lies just above -1.
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

// The envelope stages of one placed voice, shrunk to fit its duration once for all its samples.
struct Envelope {
    double attack, decay, release, sustain, duration;

    Envelope(const Voice& voice, double length)
        : attack(voice.attack), decay(voice.decay), release(voice.release), sustain(voice.sustain), duration(length) {
        const double stages = attack + decay + release;
        // Attack 0.1, decay 0.1 and release 0.2 in a duration of 0.2 shrink by 0.5 to 0.05, 0.05
        // and 0.1. The stages then fill the duration exactly, with no time left at the sustain
        // level.
        if (stages > duration && stages > 0) {
            const double shrink = duration / stages;
            attack *= shrink, decay *= shrink, release *= shrink;
        }
    }

    // t counts from the voice's own start. A stage of length 0 never passes its comparison, so
    // neither attack nor decay is divided by when it is zero. With release 0 the sustain level
    // holds right up to the duration.
    double At(double t) const {
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1.0 - (1.0 - sustain) * (t - attack) / decay;
        const double releaseStart = duration - release;
        if (t >= releaseStart) return release > 0 ? sustain * std::max(0.0, (duration - t) / release) : 0.0;
        return sustain;
    }
};

// Adds one voice to mix, which holds interleaved left and right samples and must already have its
// final size. Whatever reaches past the end of the mix is cut off.
void RenderVoice(const Voice& voice, double start, double duration, uint32_t seed, std::vector<double>& mix) {
    const size_t frames = mix.size() / 2;
    const auto first = static_cast<size_t>(std::llround(start * AudioClip::kSampleRate));
    const auto count = static_cast<size_t>(std::llround(duration * AudioClip::kSampleRate));
    if (first >= frames || count == 0) return;
    // Pan -1..1 becomes an angle of 0..90 degrees, which keeps the summed power of both sides
    // constant. In the centre cos and sin are about 0.707, and the factor sqrt(2) brings each side
    // back to 1. Hard left gives 1.414 and 0, so a panned voice can pass full scale before the
    // final clamp.
    const double angle = (voice.pan + 1.0) * kPi / 4.0;
    const double left = std::cos(angle) * std::sqrt(2.0) * voice.gain;
    const double right = std::sin(angle) * std::sqrt(2.0) * voice.gain;
    const double f0 = voice.frequency;
    const double f1 = voice.frequencyEnd.value_or(f0);
    // A steady pitch needs no power per sample: f0 * (f1 / f0)^p is f0 itself when f1 == f0.
    const bool sweeps = f1 != f0;
    const Envelope envelope(voice, duration);
    Noise noise(seed);
    // Drawn before the loop so that held noise has a value until the phase first wraps.
    double held = noise.Next();
    double phase = 0;
    for (size_t i = 0; i < count && first + i < frames; ++i) {
        const double t = static_cast<double>(i) / AudioClip::kSampleRate;
        const double progress = duration > 0 ? t / duration : 0;
        double frequency = f0;
        // The exponential form covers equal musical intervals in equal times: 440 to 220 is about
        // 311 halfway. It needs both ends above zero, so noise that sweeps from or to rate 0 moves
        // in a straight line instead.
        if (sweeps) frequency = (f0 > 0 && f1 > 0) ? f0 * std::pow(f1 / f0, progress) : f0 + (f1 - f0) * progress;
        double sample = 0;
        // phase is the position within one cycle, 0 up to but not including 1. The triangle goes
        // from -1 at 0 to 1 at 0.5 and back; the saw climbs from -1 towards 1.
        switch (voice.wave) {
            case Wave::Sine: sample = std::sin(2 * kPi * phase); break;
            case Wave::Square: sample = phase < voice.duty ? 1.0 : -1.0; break;
            case Wave::Triangle: sample = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
            case Wave::Saw: sample = 2.0 * phase - 1.0; break;
            case Wave::Noise:
                if (frequency <= 0) {
                    sample = noise.Next();
                } else {
                    sample = held;
                }
                break;
        }
        // The phase is summed step by step rather than computed from t, so a changing frequency
        // bends the wave without a jump.
        phase += frequency / AudioClip::kSampleRate;
        if (phase >= 1.0) {
            // Taking off the whole part keeps the remainder, 1.25 becoming 0.25, so the pitch does
            // not drift at each wrap.
            phase -= std::floor(phase);
            if (voice.wave == Wave::Noise) held = noise.Next();
        }
        const double level = sample * envelope.At(t);
        mix[2 * (first + i)] += level * left;
        mix[2 * (first + i) + 1] += level * right;
    }
}

struct Placed {
    Voice voice;
    double start;
    double duration;  // seconds; unused when open
    bool open;        // duration runs to the clip's end
};

}  // namespace

std::shared_ptr<AudioClip> AudioSynth::Render(const nlohmann::ordered_json& recipe, std::string name,
                                              std::string* error) {
    try {
        if (!recipe.is_object()) throw RecipeError("a recipe must be a JSON object");
        const double gain = Number(recipe, "gain", 1, 0, 1, "recipe");
        // The range fits uint32_t, which keeps the cast defined; a fraction is dropped, so 7.9
        // acts as 7.
        const auto seed = static_cast<uint32_t>(Number(recipe, "seed", 1, 0, 4294967295.0, "recipe"));
        bool loop = false;
        if (recipe.contains("loop")) {
            if (!recipe["loop"].is_boolean()) throw RecipeError("recipe.loop must be true or false");
            loop = recipe["loop"].get<bool>();
        }

        // Voices come first, then the notes track by track. The position in this list picks each
        // entry's noise seed in the mix, so another order would change how noise sounds.
        std::vector<Placed> placed;
        double end = 0;
        if (recipe.contains("voices")) {
            const Json& voices = recipe["voices"];
            if (!voices.is_array()) throw RecipeError("recipe.voices must be an array");
            if (voices.size() > kMaxVoices) throw RecipeError("recipe.voices holds more than 64 voices");
            for (size_t i = 0; i < voices.size(); ++i) {
                const Voice voice = ReadVoice(voices[i], "voices[" + std::to_string(i) + "]", false);
                placed.push_back({voice, voice.start, voice.duration.value_or(0), !voice.duration});
                // Open voices do not move the end, since they take their own end from the clip's
                // length.
                if (voice.duration) end = std::max(end, voice.start + *voice.duration);
            }
        }
        if (recipe.contains("tune")) {
            const Json& tune = recipe["tune"];
            if (!tune.is_object()) throw RecipeError("recipe.tune must be an object");
            const double tempo = Number(tune, "tempo", 120, 20, 400, "tune");
            const double beat = 60.0 / tempo;
            if (!tune.contains("tracks") || !tune["tracks"].is_array()) throw RecipeError("tune.tracks must be an array");
            const Json& tracks = tune["tracks"];
            for (size_t t = 0; t < tracks.size(); ++t) {
                const std::string where = "tune.tracks[" + std::to_string(t) + "]";
                if (!tracks[t].is_object() || !tracks[t].contains("voice"))
                    throw RecipeError(where + " needs a voice");
                const Voice voice = ReadVoice(tracks[t]["voice"], where + ".voice", true);
                if (!tracks[t].contains("notes") || !tracks[t]["notes"].is_string())
                    throw RecipeError(where + ".notes must be a text");
                std::istringstream notes(tracks[t]["notes"].get<std::string>());
                std::string token;
                // Each track starts again at 0, so tracks sound together and the longest one sets
                // the end of the tune.
                double at = 0;
                size_t count = 0;
                while (notes >> token) {
                    // Rests count towards the limit too, although they are never placed.
                    if (++count > kMaxNotes) throw RecipeError(where + " holds more than 4096 notes");
                    const size_t slash = token.find('/');
                    if (slash == std::string::npos) throw RecipeError(where + ": note \"" + token + "\" lacks /beats");
                    const std::optional<double> frequency = PitchFrequency(token.substr(0, slash), where);
                    double beats = 0;
                    try {
                        size_t used = 0;
                        beats = std::stod(token.substr(slash + 1), &used);
                        // stod stops at the first character it can't use, so "C4/1x" would pass as
                        // 1 beat; used is 1 there but 2 characters follow the slash. The throw
                        // lands in the catch just below, which words the error.
                        if (used != token.size() - slash - 1) throw std::invalid_argument("trailing");
                    } catch (const std::exception&) {
                        throw RecipeError(where + ": note \"" + token + "\" has bad beats");
                    }
                    // Written as a negated range so that NaN, which stod accepts as text, fails as
                    // well.
                    if (!(beats > 0 && beats <= 64)) throw RecipeError(where + ": note \"" + token + "\" has bad beats");
                    const double length = beats * beat;
                    if (frequency) {
                        Voice note = voice;
                        note.frequency = *frequency;
                        // The sweep keeps its interval rather than its end pitch: a voice from 440
                        // to 220 played at C4 goes from about 261.63 to 130.81.
                        if (voice.frequencyEnd) note.frequencyEnd = *frequency * (*voice.frequencyEnd / voice.frequency);
                        placed.push_back({note, at, length, false});
                    }
                    // Rests advance the time as well. At tempo 120, "C4/1 -/0.5 E4/1" places C4 at
                    // 0 and E4 at 0.75, and a rest at the end of a track still lengthens the clip.
                    at += length;
                    if (at > kMaxLength) throw RecipeError(where + " is longer than 180 seconds");
                }
                end = std::max(end, at);
            }
        }
        if (placed.empty() && !recipe.contains("length")) throw RecipeError("a recipe needs voices, a tune or a length");
        // A given length wins over the computed end: a shorter one cuts voices off, a longer one
        // adds silence.
        const double length = Number(recipe, "length", end, 0.001, kMaxLength, "recipe");

        const auto frames = static_cast<size_t>(std::llround(length * AudioClip::kSampleRate));
        // The mix is made when the samples are first read; the checked voices are kept for it.
        auto mixDown = [placed = std::move(placed), length, gain, seed, frames] {
            std::vector<double> mix(frames * 2, 0.0);
            for (size_t i = 0; i < placed.size(); ++i) {
                const Placed& p = placed[i];
                // An open voice starting at 0.1 in a clip of 0.4 lasts 0.3. One that starts after
                // the end gets 0, and RenderVoice then adds nothing.
                const double duration = p.open ? std::max(0.0, length - p.start) : p.duration;
                // Each entry gets its own seed, so layered noise voices do not repeat one another;
                // the unsigned sum simply wraps.
                RenderVoice(p.voice, p.start, duration, seed + static_cast<uint32_t>(i) * 7919u, mix);
            }
            std::vector<int16_t> samples(mix.size());
            for (size_t i = 0; i < mix.size(); ++i) {
                // The gain is applied before the clamp, so it can bring loud layers back into
                // range: a sum of 1.6 at gain 0.5 becomes 0.8 and is not clipped.
                const double value = std::clamp(mix[i] * gain, -1.0, 1.0);
                samples[i] = static_cast<int16_t>(std::lround(value * 32767.0));
            }
            return samples;
        };
        return AudioClip::Deferred(std::move(name), frames, loop, std::move(mixDown));
    } catch (const RecipeError& e) {
        if (error) *error = e.what();
    } catch (const std::exception& e) {
        if (error) *error = std::string("bad recipe: ") + e.what();
    }
    return nullptr;
}

}  // namespace engine
