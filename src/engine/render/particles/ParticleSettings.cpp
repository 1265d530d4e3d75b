// Reading particle settings.
#include "engine/render/particles/ParticleSettings.h"

#include <algorithm>

#include "engine/io/LenientJsonReader.h"

namespace engine {

// Builds particle settings from a JSON object, starting from the defaults and overwriting one
// field per key. It is strict: the first unknown key or unusable value ends the reading with
// nullopt and a message naming the key, if the caller passed somewhere to put it. The small
// lambdas parse the current value and report success, and the shared check at the bottom of the
// loop turns a false into the failure. Because the result is a local returned only at the end, a
// failed read never exposes partly filled settings.
std::optional<ParticleSettings> ParticleSettings::FromJson(const Json& json, std::string* error) {
    auto fail = [&](const std::string& text) -> std::optional<ParticleSettings> {
        if (error) *error = text;
        return std::nullopt;
    };
    if (!json.is_object()) return fail("particle settings must be an object");
    ParticleSettings s;
    for (auto& item : json.items()) {
        // Named copies rather than a structured binding: lambdas below capture them.
        const std::string& key = item.key();
        const Json& value = item.value();
        // The lower bound is inclusive, and the target is written only when the value passes.
        auto number = [&](float& out, float least) -> bool {
            std::optional<float> read = LenientJsonReader::AsNumber(value);
            if (!read || *read < least) return false;
            out = *read;
            return true;
        };
        auto flag = [&](bool& out) -> bool {
            std::optional<bool> read = LenientJsonReader::AsFlag(value);
            if (!read) return false;
            out = *read;
            return true;
        };
        // Takes a single number or a pair, with no negatives. The pair may come in either order:
        // [3, 1] is stored as 1 to 3.
        auto range = [&](ParticleRange& out) -> bool {
            if (std::optional<float> one = LenientJsonReader::AsNumber(value); one && *one >= 0) {
                out = ParticleRange(*one);
                return true;
            }
            if (value.is_array() && value.size() == 2) {
                std::optional<float> a = LenientJsonReader::AsNumber(value[0]);
                std::optional<float> b = LenientJsonReader::AsNumber(value[1]);
                if (!a || !b || *a < 0 || *b < 0) return false;
                out = ParticleRange(std::min(*a, *b), std::max(*a, *b));
                return true;
            }
            return false;
        };
        bool ok = true;
        if (key == "duration") {
            ok = number(s.duration, 0.0f);
        } else if (key == "loop") {
            ok = flag(s.loop);
        } else if (key == "playOnAwake") {
            ok = flag(s.playOnAwake);
        } else if (key == "startDelay") {
            ok = number(s.startDelay, 0.0f);
        } else if (key == "startLifetime") {
            ok = range(s.startLifetime);
        } else if (key == "startSpeed") {
            ok = range(s.startSpeed);
        } else if (key == "startSize") {
            ok = range(s.startSize);
        } else if (key == "startColors") {
            // An empty list is refused, so the setting cannot leave the particles without a color.
            // The colors gather in a separate vector and replace the defaults only once all have
            // parsed.
            ok = value.is_array() && !value.empty();
            std::vector<Color> colors;
            for (const Json& c : value) {
                std::optional<Color> parsed = LenientJsonReader::AsColor(c);
                if (!parsed) {
                    ok = false;
                    break;
                }
                colors.push_back(*parsed);
            }
            if (ok) s.startColors = std::move(colors);
        } else if (key == "gravity") {
            // Read directly rather than through the bounded helper, because negative gravity is
            // allowed; direction below does the same.
            std::optional<float> read = LenientJsonReader::AsNumber(value);
            ok = read.has_value();
            if (ok) s.gravity = *read;
        } else if (key == "rate") {
            ok = number(s.rateOverTime, 0.0f);
        } else if (key == "bursts") {
            // The loop can only turn this to false, so a value that is not an array stays rejected
            // whatever iterating it yields. An empty array is accepted.
            ok = value.is_array();
            for (const Json& b : value) {
                std::optional<float> time;
                std::optional<int> count;
                if (b.is_object() && b.contains("time") && b.contains("count")) {
                    time = LenientJsonReader::AsNumber(b["time"]);
                    count = LenientJsonReader::AsInteger(b["count"]);
                }
                // A burst needs both a time and a whole count, neither negative. Entries already
                // appended do not matter on failure, since the settings are discarded.
                if (!time || !count || *count < 0 || *time < 0) {
                    ok = false;
                    break;
                }
                s.bursts.push_back({*time, *count});
            }
        } else if (key == "maxParticles") {
            std::optional<int> read = LenientJsonReader::AsInteger(value);
            ok = read && *read >= 0;
            if (ok) s.maxParticles = *read;
        } else if (key == "direction") {
            std::optional<float> read = LenientJsonReader::AsNumber(value);
            ok = read.has_value();
            if (ok) s.direction = *read;
        } else if (key == "spread") {
            ok = number(s.spread, 0.0f);
        } else if (key == "radius") {
            ok = number(s.radius, 0.0f);
        } else if (key == "worldSpace") {
            ok = flag(s.worldSpace);
        } else if (key == "unscaledTime") {
            ok = flag(s.unscaledTime);
        } else if (key == "fadeOut") {
            ok = flag(s.fadeOut);
        } else if (key == "endSize") {
            ok = number(s.endSize, 0.0f);
        } else if (key == "seed") {
            // The type test comes first so that negative and fractional numbers are refused before
            // the conversion. Comparing in 64 bits catches values too large for the 32-bit field:
            // 4294967295 passes, 4294967296 does not.
            ok = value.is_number_unsigned() && value.get<uint64_t>() <= 0xffffffffu;
            if (ok) s.seed = value.get<uint32_t>();
        } else {
            // Refusing unknown names makes a misspelled key show up as an error instead of
            // silently leaving the default.
            return fail("unknown particle setting \"" + key + "\"");
        }
        if (!ok) return fail("particle setting \"" + key + "\" has a bad value");
    }
    return s;
}

}  // namespace engine
