// Reading particle settings.
#include "engine/render/particles/ParticleSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Finite(const Json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

}  // namespace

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
        auto number = [&](float& out, float least) -> bool {
            if (!Finite(value) || value.get<float>() < least) return false;
            out = value.get<float>();
            return true;
        };
        auto flag = [&](bool& out) -> bool {
            if (!value.is_boolean()) return false;
            out = value.get<bool>();
            return true;
        };
        auto range = [&](ParticleRange& out) -> bool {
            if (Finite(value) && value.get<float>() >= 0) {
                out = ParticleRange(value.get<float>());
                return true;
            }
            if (value.is_array() && value.size() == 2 && Finite(value[0]) && Finite(value[1])) {
                const float a = value[0].get<float>();
                const float b = value[1].get<float>();
                if (a < 0 || b < 0) return false;
                out = ParticleRange(std::min(a, b), std::max(a, b));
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
            ok = value.is_array() && !value.empty();
            std::vector<Color> colors;
            for (const Json& c : value) {
                std::optional<Color> parsed =
                    c.is_string() ? Color::Parse(c.get<std::string>()) : std::nullopt;
                if (!parsed) {
                    ok = false;
                    break;
                }
                colors.push_back(*parsed);
            }
            if (ok) s.startColors = std::move(colors);
        } else if (key == "gravity") {
            ok = Finite(value);
            if (ok) s.gravity = value.get<float>();
        } else if (key == "rate") {
            ok = number(s.rateOverTime, 0.0f);
        } else if (key == "bursts") {
            ok = value.is_array();
            for (const Json& b : value) {
                if (!b.is_object() || !b.contains("time") || !b.contains("count") || !Finite(b["time"]) ||
                    !b["count"].is_number_integer() || b["count"].get<int>() < 0 ||
                    b["time"].get<float>() < 0) {
                    ok = false;
                    break;
                }
                s.bursts.push_back({b["time"].get<float>(), b["count"].get<int>()});
            }
        } else if (key == "maxParticles") {
            ok = value.is_number_integer() && value.get<int>() >= 0;
            if (ok) s.maxParticles = value.get<int>();
        } else if (key == "direction") {
            ok = Finite(value);
            if (ok) s.direction = value.get<float>();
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
            ok = value.is_number_unsigned() && value.get<uint64_t>() <= 0xffffffffu;
            if (ok) s.seed = value.get<uint32_t>();
        } else {
            return fail("unknown particle setting \"" + key + "\"");
        }
        if (!ok) return fail("particle setting \"" + key + "\" has a bad value");
    }
    return s;
}

}  // namespace engine
