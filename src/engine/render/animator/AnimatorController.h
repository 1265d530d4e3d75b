// AnimatorController: an animator's states, clips and transitions as a JSON file describes them
// (any resource path, e.g. "Animators/CardBox"). Shared and never changed once loaded.
//
//   {
//     "defaultState": "Idle",
//     "clips": {
//       "appear": {"duration": 0.5, "loop": false,
//                  "curves": [{"path": "", "property": "scale", "keys": [[0, 0.5], [0.5, 1]]},
//                             {"path": "Icon", "property": "alpha", "keys": [[0, 0], [0.3, 1]]},
//                             {"path": "Glow", "property": "active", "keys": [[0, 0], [0.2, 1]]}],
//                  "events": [{"time": 0.5, "function": "OnCompleteAppear", "int": 0, "float": 0, "string":
//                  ""}]}
//     },
//     "states": {"Idle": {"clip": "idle"}, "Appear": {"clip": "appear", "speed": 1, "data": {...}}},
//     "transitions": [{"from": "Idle", "to": "Appear", "trigger": "Appear"},
//                     {"from": "*", "to": "Hide", "trigger": "Hide", "toSelf": false},
//                     {"from": "Appear", "to": "Idle", "exitTime": 1.0}]
//   }
//
// Curve keys are those of engine::Curve (see Curve.h); "path" names a descendant of the animator's
// object ("" is the object itself); the properties are those of AnimatorProperties. A state without
// a clip lasts no time. "from": "*" is any state. "exitTime" is in passes of the state's clip (1.0:
// the end of its first pass); a transition with both a trigger and an exit time needs both. A
// state's "data" is handed as it is to state-enter listeners.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "engine/tween/Curve.h"

namespace engine {

struct AnimatorCurve {
    std::string path;      // descendant of the animator's object, "" for the object itself
    std::string property;  // see AnimatorProperties
    Curve curve;
};

struct AnimatorEventKey {
    float time = 0;        // seconds into the clip
    std::string function;  // the handler's name
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct AnimatorClip {
    std::string name;
    float duration = 0;  // seconds
    bool loop = false;
    std::vector<AnimatorCurve> curves;
    std::vector<AnimatorEventKey> events;  // by time, equal times in file order
};

struct AnimatorStateData {
    std::string name;
    int clip = -1;  // index into the controller's clips, -1 for none
    float speed = 1;
    Json data;  // extra values for state-enter listeners
};

struct AnimatorTransition {
    int from = -1;  // state index, -1 for any state
    int to = 0;
    std::string trigger;            // empty: no trigger needed
    std::optional<float> exitTime;  // passes of the clip
    bool toSelf = true;             // any-state transitions: may enter the state it is in
};

class AnimatorController {
public:
    // Null with `error` set when the states cannot be built (no states, a transition to an unknown
    // state, a state on an unknown clip); smaller faults are skipped and listed in `warnings`.
    static std::shared_ptr<const AnimatorController> FromJson(const Json& json, std::string name,
                                                              std::string* error = nullptr,
                                                              std::vector<std::string>* warnings = nullptr);
    // A controller file from the resources, parsed once per file; null (reason logged) when it
    // is missing or unusable.
    static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath);
    static void ClearCache();

    const std::string& Name() const { return name_; }
    const std::vector<AnimatorStateData>& States() const { return states_; }
    const std::vector<AnimatorClip>& Clips() const { return clips_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    int DefaultState() const { return defaultState_; }
    int FindState(std::string_view name) const;
    const AnimatorClip* ClipOf(int state) const;

private:
    friend class AnimatorControllerReader;
    std::string name_;
    std::vector<AnimatorStateData> states_;
    std::vector<AnimatorClip> clips_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
