// Reading animator controllers.
#include "engine/render/animator/AnimatorController.h"

#include <algorithm>

#include "engine/io/JsonAssetCache.h"
#include "engine/io/LenientJsonReader.h"

namespace engine {

// Turns a parsed JSON document into the flat, index-linked tables an animator runs on. Read fills
// the clips first, then the states, then the transitions, then the starting state, because each
// step looks up names that an earlier one stored and keeps them as vector indices. Faults inside a
// clip cost that entry and a warning, while an unresolved name in a state or transition stops the
// reading with an error. FromJson then drops the half-filled controller and returns null. Load
// puts a cache in front of FromJson, and FindState and ClipOf answer lookups on the finished
// tables.
class AnimatorControllerReader : LenientJsonReader {
public:
    AnimatorControllerReader(AnimatorController& c, std::vector<std::string>* warnings)
        : LenientJsonReader(warnings), c_(c) {}

    bool Read(const Json& json, std::string* error) {
        if (!json.is_object()) return Fail(error, "the file is not a JSON object");
        ReadClips(json);
        if (!ReadStates(json, error)) return false;
        if (!ReadTransitions(json, error)) return false;
        const std::string first = Text(json, "defaultState", "controller");
        // Without a name the index keeps its initial 0, the first state read; that is a valid
        // index because ReadStates refuses an empty set.
        if (!first.empty()) {
            c_.defaultState_ = c_.FindState(first);
            if (c_.defaultState_ < 0) return Fail(error, "no state \"" + first + "\" to start in");
        }
        return true;
    }

private:
    // Returns nothing because no fault here ends the load: a bad clip, curve or event is warned
    // about and left out. A state that names a clip dropped this way does fail later, in
    // ReadStates.
    void ReadClips(const Json& json) {
        auto it = json.find("clips");
        if (it == json.end()) return;
        if (!it->is_object()) {
            Warn("\"clips\" must be an object");
            return;
        }
        for (auto& [name, item] : it->items()) {
            const std::string where = "clip " + name;
            if (!item.is_object()) {
                Warn(where + " is not an object");
                continue;
            }
            AnimatorClip clip;
            clip.name = name;
            clip.loop = Flag(item, "loop", false, where);
            // Latest curve end or event time seen so far, used as the clip's length when the file
            // gives none. Curves ending at 0.3 and an event at 0.5 make it 0.5.
            float last = 0;
            if (auto curves = item.find("curves"); curves != item.end() && curves->is_array()) {
                for (size_t i = 0; i < curves->size(); ++i) {
                    const Json& entry = (*curves)[i];
                    const std::string at = where + " curve " + std::to_string(i);
                    if (!entry.is_object()) {
                        Warn(at + " is not an object");
                        continue;
                    }
                    AnimatorCurve curve;
                    curve.path = Text(entry, "path", at);
                    curve.property = Text(entry, "property", at);
                    if (curve.property.empty()) {
                        Warn(at + " names no property");
                        continue;
                    }
                    std::string error;
                    auto keys = entry.find("keys");
                    std::optional<Curve> parsed =
                        keys != entry.end() ? Curve::FromJson(*keys, &error) : std::nullopt;
                    if (!parsed) {
                        // An empty error means the keys were absent, so the parser never ran and a
                        // reason is supplied here.
                        Warn(at + ": " + (error.empty() ? std::string("no \"keys\"") : error));
                        continue;
                    }
                    curve.curve = std::move(*parsed);
                    // Must come before the push below, which moves the curve away.
                    last = std::max(last, curve.curve.EndTime());
                    clip.curves.push_back(std::move(curve));
                }
            }
            if (auto events = item.find("events"); events != item.end() && events->is_array()) {
                for (size_t i = 0; i < events->size(); ++i) {
                    const Json& entry = (*events)[i];
                    const std::string at = where + " event " + std::to_string(i);
                    if (!entry.is_object()) {
                        Warn(at + " is not an object");
                        continue;
                    }
                    AnimatorEventKey key;
                    key.function = Text(entry, "function", at);
                    if (key.function.empty()) {
                        Warn(at + " names no function");
                        continue;
                    }
                    // Negative times become 0, so an event cannot lie before the start of its
                    // clip.
                    key.time = std::max(0.0f, Number(entry, "time", 0, at));
                    if (auto v = entry.find("int"); v != entry.end() && v->is_number_integer())
                        key.intValue = v->get<int>();
                    key.floatValue = Number(entry, "float", 0, at);
                    key.stringValue = Text(entry, "string", at);
                    last = std::max(last, key.time);
                    clip.events.push_back(std::move(key));
                }
                // The sort has to be stable: events sharing a time keep their file order, as the
                // clip's event list promises.
                std::stable_sort(
                    clip.events.begin(), clip.events.end(),
                    [](const AnimatorEventKey& a, const AnimatorEventKey& b) { return a.time < b.time; });
            }
            // An explicit duration wins even when it is shorter than the content, and a negative
            // one becomes 0.
            clip.duration = std::max(0.0f, Number(item, "duration", last, where));
            for (AnimatorEventKey& key : clip.events) {
                // Pulls late events back to the end: with a duration of 0.5, an event at 0.7 moves
                // to 0.5. The list stays sorted, since all moved events get the same, largest
                // time.
                if (key.time > clip.duration) {
                    Warn(where + ": event " + key.function + " after the end is moved to the end");
                    key.time = clip.duration;
                }
            }
            c_.clips_.push_back(std::move(clip));
        }
    }

    int FindClip(std::string_view name) const {
        for (size_t i = 0; i < c_.clips_.size(); ++i)
            if (c_.clips_[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Needs the clips in place, as clip names become indices here. Those indices stay good because
    // no clip is added or removed afterwards.
    bool ReadStates(const Json& json, std::string* error) {
        auto it = json.find("states");
        if (it == json.end() || !it->is_object() || it->empty())
            return Fail(error, "\"states\" must be a non-empty object");
        for (auto& [name, item] : it->items()) {
            const std::string where = "state " + name;
            AnimatorStateData state;
            state.name = name;
            if (item.is_object()) {
                const std::string clip = Text(item, "clip", where);
                // A state may leave out its clip and keeps index -1, but a name that matches no
                // clip is an error.
                if (!clip.empty()) {
                    state.clip = FindClip(clip);
                    if (state.clip < 0) return Fail(error, where + ": no clip \"" + clip + "\"");
                }
                state.speed = Number(item, "speed", 1, where);
                if (auto data = item.find("data"); data != item.end()) state.data = *data;
            } else if (!item.is_null()) {
                // Only a warning: the state is still added with its default clip, speed and data,
                // so transitions can refer to it by name. A null value means the same without the
                // warning.
                Warn(where + " is not an object");
            }
            c_.states_.push_back(std::move(state));
        }
        return true;
    }

    // Runs after ReadStates so that both ends can be resolved to indices. A missing list is fine
    // and leaves the controller without transitions.
    bool ReadTransitions(const Json& json, std::string* error) {
        auto it = json.find("transitions");
        if (it == json.end()) return true;
        if (!it->is_array()) return Fail(error, "\"transitions\" must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& item = (*it)[i];
            const std::string where = "transition " + std::to_string(i);
            if (!item.is_object()) return Fail(error, where + " is not an object");
            AnimatorTransition t;
            const std::string from = Text(item, "from", where);
            // Both "*" and an absent name leave the index at -1, meaning any state.
            if (from != "*" && !from.empty()) {
                t.from = c_.FindState(from);
                if (t.from < 0) return Fail(error, where + ": no state \"" + from + "\"");
            }
            const std::string to = Text(item, "to", where);
            t.to = c_.FindState(to);
            if (t.to < 0) return Fail(error, where + ": no state \"" + to + "\"");
            t.trigger = Text(item, "trigger", where);
            if (auto exit = item.find("exitTime"); exit != item.end()) {
                if (exit->is_number()) {
                    t.exitTime = std::max(0.0f, exit->get<float>());
                } else {
                    // The transition goes on without an exit time, so it is kept if it has a
                    // trigger and skipped below if it does not.
                    Warn(where + ": \"exitTime\" is not a number");
                }
            }
            // Tests whether an exit time was given, not its value: an exitTime of 0 counts as a
            // condition.
            if (t.trigger.empty() && !t.exitTime) {
                Warn(where + " has neither a trigger nor an exit time and is skipped");
                continue;
            }
            t.toSelf = Flag(item, "toSelf", true, where);
            c_.transitions_.push_back(std::move(t));
        }
        return true;
    }

    AnimatorController& c_;
};

// Fills a mutable object and hands it out as a pointer to const, so callers share it without being
// able to change it. On failure the partly filled object is released and the caller gets null.
AnimatorControllerPtr AnimatorController::FromJson(const Json& json, std::string name, std::string* error,
                                                   std::vector<std::string>* warnings) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name_ = std::move(name);
    AnimatorControllerReader reader(*controller, warnings);
    if (!reader.Read(json, error)) return nullptr;
    return controller;
}

namespace {
// A function-local static is built on first use, so loading does not depend on the initialization
// order of other files.
JsonAssetCache<AnimatorController>& Cache() {
    static JsonAssetCache<AnimatorController> cache;
    return cache;
}
}  // namespace

AnimatorControllerPtr AnimatorController::Load(std::string_view resourcePath) {
    const std::string name(resourcePath);
    return Cache().Load(name, "animator \"" + name + "\"",
                        [&](const Json& json, std::string* error, std::vector<std::string>* warnings) {
                            return FromJson(json, name, error, warnings);
                        });
}

void AnimatorController::ClearCache() {
    Cache().Clear();
}

// Linear search returning the first match or -1. The reader relies on the -1 to detect unknown
// names.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Accepts any index, including the -1 of an animator that has no state yet. Null means either a
// bad index or a state without a clip; otherwise the pointer stays valid as long as the controller
// lives.
const AnimatorClip* AnimatorController::ClipOf(int state) const {
    if (state < 0 || state >= static_cast<int>(states_.size())) return nullptr;
    const int clip = states_[static_cast<size_t>(state)].clip;
    return clip < 0 ? nullptr : &clips_[static_cast<size_t>(clip)];
}

}  // namespace engine
