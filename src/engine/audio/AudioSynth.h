// AudioSynth: renders a clip from a JSON recipe, so that every sound of the game ships as a small
// text file. The same recipe always gives the same samples (noise comes from a seeded generator).
//
// Recipe (every member optional unless said; times in seconds, gains 0..1, frequencies in Hz):
//   {
//     "length": 0.4,          clip length; default: the end of the last voice or of the tune (max 180)
//     "gain": 0.8,            applied to the mixed clip (default 1); the mix is clipped to full scale
//     "seed": 7,              noise seed (default 1)
//     "loop": true,           marks a clip made to loop (music)
//     "voices": [ VOICE, ... ],                       layered voices, at most 64
//     "tune": { "tempo": 120,                         beats per minute (20..400)
//               "tracks": [ { "voice": VOICE,         the sound of every note of the track
//                             "notes": "C4/1 E4/0.5 -/0.5 G#4/2" } ] }
//   }                             a note is <pitch>/<beats>: C, D, E, F, G, A, B with # or b, an
//                                 octave 0..8 (A4 = 440 Hz), or "-" for a rest; at most 4096 a track
//   VOICE: {
//     "wave": "sine" | "square" | "triangle" | "saw" | "noise",   required
//     "frequency": 440, "frequencyEnd": 220,   pitch, and an exponential sweep to the end pitch
//                                              (for noise: the sample-and-hold rate; 0 = white)
//     "duty": 0.5,                             square waves, 0.05..0.95
//     "start": 0, "duration": 0.3,             inside the clip; duration defaults to the rest of it
//     "gain": 1, "pan": 0,                     pan -1 (left) .. 1 (right)
//     "attack": 0.005, "decay": 0.0, "sustain": 1, "release": 0.02
//                                              envelope; the release ends with the duration; stages
//                                              longer than the duration are shortened in proportion
//   }
// In a tune the voice's frequency, start and duration come from each note.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSynth {
public:
    static constexpr double kMaxLength = 180.0;  // seconds

    // The clip, or null with the reason in error (a recipe with any bad member is refused whole).
    // The recipe is checked and the clip's length known at once; the mix is made on the first read
    // of its samples.
    static std::shared_ptr<AudioClip> Render(const nlohmann::ordered_json& recipe, std::string name,
                                             std::string* error);
};

}  // namespace engine
