// Tools: number and text helpers, enum parsing and random members, seeded shuffles, quick
// dictionaries from argument lists, masks, scene-hierarchy helpers, conversions between world,
// screen and UI space, and animator state tests with routines that wait on them.
#pragma once

#include <any>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/base/Dictionary.h"
#include "engine/base/Random.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "engine/text/EnumNames.h"
#include "foundation/LogEx.h"
#include "foundation/NamedMembers.h"
#include "foundation/TextForm.h"

namespace engine {
class Animator;
class Camera;
class Graphic;
class RectTransform;
}  // namespace engine

// What Tools::GetCurrentState tells of an animator's state.
struct AniStateInfo {
    std::string name;           // "" before the animator has a state
    int32_t shortNameHash = 0;  // Tools::AniNameHash of the name; 0 for no state
    float normalizedTime = 0;   // passes of the clip played; grows past 1 on looping states
    float length = 0;           // seconds of one pass at speed 1 (0 for a state without a clip)
    bool loop = false;
    float speed = 1;  // the state's own speed times the animator's
};

namespace FoundationDetail {

// Enum parsing as names or numbers: nullopt for a text that names no member.
template <engine::NamedEnum E>
std::optional<E> ParseEnum(std::string_view text);

}  // namespace FoundationDetail

class Tools {
public:
    static constexpr std::string_view COLTAG_RED = "red";
    static constexpr std::string_view COLTAG_YELLOW = "yellow";

    // --- numbers, time and texts ---
    // True when the values differ by at most delta.
    static bool Approximately(double value1, double value2, double delta) {
        return std::fabs(value1 - value2) <= delta;
    }
    // Seconds to milliseconds, truncated toward zero.
    static int64_t ToMilliseconds(double seconds);
    static double ToSeconds(int64_t milliseconds) { return static_cast<double>(milliseconds) / 1000.0; }
    // The nearest integer; halves go away from zero.
    static int32_t RoundToInt(double value);
    // Thousands grouped ("N0"), no decimals.
    static std::string ToStringComma(int32_t value);
    // "+5", "-5", "0" ("+#;-#;0").
    static std::string ToStringSign(int32_t value);
    static std::string AddColorTag(std::string_view str, std::string_view color) {
        return "<color=" + std::string(color) + ">" + std::string(str) + "</color>";
    }
    // Joins left to right with "/" unless the left part already ends with one; an absolute part
    // replaces everything before it; empty parts are skipped.
    static std::string PathCombine(std::initializer_list<std::string_view> parts);
    template <class... Parts>
    static std::string PathCombine(std::string_view first, const Parts&... rest) {
        return PathCombine({first, std::string_view(rest)...});
    }
    // Each 16-bit character's code XOR key, as one code point each. Applying it twice with the
    // same key restores the text while every result stays a single 16-bit character. A result that
    // is no Unicode scalar value throws std::invalid_argument.
    static std::string ToXOR(std::string_view str, int32_t key);

    // --- collections and enums ---
    template <class C>
    static auto First(const C& sequence) -> std::remove_cvref_t<decltype(*std::begin(sequence))> {
        for (const auto& item : sequence)
            return item;
        return {};
    }
    template <class C>
    static auto Last(const C& sequence) -> std::remove_cvref_t<decltype(*std::begin(sequence))> {
        std::remove_cvref_t<decltype(*std::begin(sequence))> last{};
        for (const auto& item : sequence)
            last = item;
        return last;
    }
    // The member whose name equals the text exactly; a decimal number is the member of that
    // value, and a comma-separated list of names their combined value. Blanks around are ignored.
    // A text that names no member (or an empty one) throws std::invalid_argument.
    template <engine::NamedEnum E>
    static E ToEnum(std::string_view text) {
        if (auto parsed = FoundationDetail::ParseEnum<E>(text)) return *parsed;
        throw std::invalid_argument("Requested value '" + std::string(text) + "' was not found.");
    }
    // The checked form for names read from saved files, cloud copies and preferences: nullopt
    // instead of an error.
    template <engine::NamedEnum E>
    static std::optional<E> TryToEnum(std::string_view text) {
        return FoundationDetail::ParseEnum<E>(text);
    }
    // The checked form with a fallback: an unknown name logs a warning naming `where` and gives
    // the fallback, so a bad name never stops a load.
    template <engine::NamedEnum E>
    static E ToEnumOr(std::string_view text, E fallback, std::string_view where) {
        if (auto parsed = FoundationDetail::ParseEnum<E>(text)) return *parsed;
        LogEx::W(Log::Check, "{0}: unknown {1} name '{2}', using {3}", where, engine::ShortTypeName<E>(),
                 text, engine::ToString(fallback));
        return fallback;
    }
    // A member drawn uniformly, from a new generator seeded from the clock on every call.
    template <engine::NamedEnum E>
    static E RandomEnum() {
        constexpr auto members = engine::EnumNames<E>();
        static_assert(members.size() > 0, "an enum without members");
        engine::RandomGenerator generator(engine::Random::ClockSeed());
        return members[static_cast<size_t>(generator.Range(0, static_cast<int32_t>(members.size())))].first;
    }
    // Shuffled in place with a generator seeded with seed: the same seed gives the same order.
    template <class T>
    static std::vector<T>& ShuffleArray(std::vector<T>& array, int32_t seed) {
        engine::RandomGenerator prng(static_cast<uint32_t>(seed));
        const size_t n = array.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            const auto j = static_cast<size_t>(prng.Range(static_cast<int32_t>(i), static_cast<int32_t>(n)));
            std::swap(array[i], array[j]);
        }
        return array;
    }
    // Key, value, key, value ...: keys by their text form, values held as given. An odd count logs
    // "Error: Hash requires an even number of arguments!" and gives nullopt; a repeated key throws
    // std::invalid_argument.
    template <class... Args>
    static std::optional<engine::Dictionary<std::string, std::any>> Hash(Args&&... args) {
        if constexpr (sizeof...(Args) % 2 != 0) {
            LogEx::E(Log::to, "Error: Hash requires an even number of arguments!");
            return std::nullopt;
        } else {
            engine::Dictionary<std::string, std::any> table(sizeof...(Args) / 2);
            AddPairs(std::forward_as_tuple(std::forward<Args>(args)...),
                     std::make_index_sequence<sizeof...(Args) / 2>{},
                     [&](const auto& key, const auto& value) {
                         table.Add(FoundationDetail::ToText(key), std::any(value));
                     });
            return table;
        }
    }
    // The same with keys taken as K and values as V (checked when compiling).
    template <class K, class V, class... Args>
    static std::optional<engine::Dictionary<K, V>> Dic(Args&&... args) {
        if constexpr (sizeof...(Args) % 2 != 0) {
            LogEx::E(Log::to, "Error: Dic requires an even number of arguments!");
            return std::nullopt;
        } else {
            engine::Dictionary<K, V> table(sizeof...(Args) / 2);
            AddPairs(std::forward_as_tuple(std::forward<Args>(args)...),
                     std::make_index_sequence<sizeof...(Args) / 2>{},
                     [&](const auto& key, const auto& value) { table.Add(K(key), V(value)); });
            return table;
        }
    }
    // The same with the text form of every key and value.
    template <class... Args>
    static std::optional<engine::Dictionary<std::string, std::string>> DicStr(Args&&... args) {
        if constexpr (sizeof...(Args) % 2 != 0) {
            LogEx::E(Log::to, "Error: Dic requires an even number of arguments!");
            return std::nullopt;
        } else {
            engine::Dictionary<std::string, std::string> table(sizeof...(Args) / 2);
            AddPairs(std::forward_as_tuple(std::forward<Args>(args)...),
                     std::make_index_sequence<sizeof...(Args) / 2>{},
                     [&](const auto& key, const auto& value) {
                         table.Add(FoundationDetail::ToText(key), FoundationDetail::ToText(value));
                     });
            return table;
        }
    }
    // Every component T on an object active in a loaded scene.
    template <class T>
    static std::vector<T*> FindActive() {
        return engine::Object::FindAllOfType<T>(false);
    }

    // --- points and colours (values: the result is the changed copy) ---
    static glm::vec3 MaskX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 MaskY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 MaskZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
    static glm::vec3 MaskXZ(glm::vec3 v, float x, float z) { return {x, v.y, z}; }
    static glm::vec3 MaskYZ(glm::vec3 v, float y, float z) { return {v.x, y, z}; }
    static engine::Color MaskAlpha(engine::Color color, float a) { return {color.r, color.g, color.b, a}; }

    // --- drawing and UI placement ---

    // The image's colour (any UI graphic's) with its alpha replaced.
    static void SetAlpha(engine::Graphic& image, float alpha);
    // Every renderer on the object and its active descendants gets enabled = !isHidden.
    static void SetRenderOff(engine::Object& object, bool isHidden);
    // The rectangle's four world corners (bottom-left, top-left, top-right, bottom-right) as screen
    // points of the UI camera, each divided by the canvas scale factor. A null camera stands for an
    // overlay canvas, whose world is the screen.
    static void CalcCornerOnScreen(const engine::Camera* uiCamera, const engine::RectTransform& rect,
                                   glm::vec3 (&res)[4], float canvasScaleFactor);
    // The world point of a screen point (pixels, y up) by the main camera. Without a main camera
    // it logs a warning and gives the screen point itself.
    static glm::vec3 ScreenToWorld(glm::vec3 screen);
    // The transform's world position as a local point of the root rectangle, through the camera to
    // the screen and back onto the rectangle with the same camera: (local x, local y, 0). A null
    // camera stands for an overlay canvas.
    static glm::vec3 WorldToScreen(const engine::Transform& transform, const engine::RectTransform& root,
                                   const engine::Camera* camera);
    // Places the UI transform over a world position: the main camera's viewport point of targetPos,
    // the UI camera's world point there, then the local x and y rounded to whole units (halves to
    // even) and z 0.
    static void WorldToScreen(const engine::Camera& mainCamera, const engine::Camera& uiCamera,
                              engine::Transform& trf, glm::vec3 targetPos);

    // --- animator ---
    // The engine's animators have one layer and change state at once: no transition is ever under
    // way, so the forms that also look at the next state agree with those that look at the current.

    // The hash states are compared by: the same name always gives the same value; "" gives 0.
    static int32_t AniNameHash(std::string_view stateName);
    // The current state has that hash.
    static bool IsState(const engine::Animator& animator, int32_t shortNameHash);
    // The current state, or the one a transition under way leads to, has that hash.
    static bool IsInState(const engine::Animator& animator, int32_t shortNameHash);
    // Only on an enabled animator: sets its speed, then plays the state from normalizedTime (0 the
    // start, 1 the end of its first pass). A disabled animator is left untouched.
    static void PlayWithSpeed(engine::Animator& animator, std::string_view stateName, float normalizedTime,
                              float speed);
    static AniStateInfo GetCurrentState(const engine::Animator& animator);
    // Routines to start on a component: each ends on the first frame its condition holds (at once
    // when it holds already). A destroyed animator ends the wait too, so check it after the wait
    // where that matters.
    static engine::Routine WaitAniState(engine::Ref<engine::Animator> animator, int32_t hashedName);
    static engine::Routine WaitAniState(engine::Ref<engine::Animator> animator, std::string state);
    // Until the current state's normalized time is at least normalizedTime.
    static engine::Routine WaitAniPlay(engine::Ref<engine::Animator> animator, float normalizedTime);
    // WaitAniState, then WaitAniPlay.
    static engine::Routine WaitAniStatePlay(engine::Ref<engine::Animator> animator, int32_t hashedName,
                                            float normalizedTime);
    static engine::Routine WaitAniStatePlay(engine::Ref<engine::Animator> animator, std::string state,
                                            float normalizedTime);

    // --- scene hierarchy ---
    // The layer of the object and of all its descendants.
    static void MoveToLayer(engine::Object& object, int32_t layer);
    // Makes the object, then each parent up to (not including) the first one tagged "Canvas", the
    // last among its siblings. Without such an ancestor it stops at the root.
    static void BringToFront(engine::Object& object);
    // Gives target the sibling index of sibling; one less when sibling is the last of several.
    static void BringBackOfSibling(engine::Object& sibling, engine::Object& target);
    static engine::Object* GetRoot(engine::Object& object) { return object.Root(); }
    // Names from the topmost ancestor down, joined by "/" (GetHierarchy: by "\", "" for null).
    static std::string GetFullPath(const engine::Object& object);
    static std::string GetFullPath(const engine::Transform& transform) {
        return GetFullPath(transform.Owner());
    }
    static std::string GetHierarchy(const engine::Object* object);
    // An instance of the template; with a parent it is placed under it with an identity local
    // placement and the parent's layer.
    static engine::Object* AddChild(engine::Object* parent, const engine::Object& prefab);

    // --- methods by name (what a component lists through NamedMethods, see NamedMembers.h) ---

    // On every active root object and its active descendants, calls the method of that name on
    // each component that lists it; a component without it is passed over quietly.
    static void BroadcastAll(std::string_view methodName);
    // The same from every active loaded object of type T (scene objects only) that holds a
    // component: a component below such an object is reached once from each of them.
    template <class T>
    static void BroadcastAll(std::string_view methodName) {
        static_assert(std::is_same_v<T, engine::Object>, "only scene objects take a broadcast");
        for (engine::Object* object : ActiveObjects())
            Broadcast(*object, methodName);
    }
    // For each component T of the object, the method of that name when T's class lists it; a
    // component that does not is logged and nothing is called on it.
    template <class T>
    static void Execute(engine::Object& object, std::string_view methodName) {
        for (T* component : object.GetComponents<T>()) {
            auto* named = dynamic_cast<INamedMethods*>(component);
            if (named == nullptr || !named->CallNamed(methodName))
                LogEx::logW(&object, "Execute: {0} on {1} has no method {2}", engine::ShortTypeName<T>(),
                            object.Name(), methodName);
        }
    }
    // Execute on the object, then on each child in index order, depth first.
    template <class T>
    static void ExecuteAll(engine::Object& object, std::string_view methodName) {
        Execute<T>(object, methodName);
        const std::vector<engine::Object*> children = object.Children();  // calls may reparent
        for (engine::Object* child : children)
            if (child != nullptr) ExecuteAll<T>(*child, methodName);
    }

    // --- delegate diagnostics (only while SetDelegateDumps is on; off at the start of a run) ---

    // Per entry "{owner}.{delegate's method} : {target}.{method}\n"; an entry without a target
    // is also logged as a warning with the owner as context. Nothing for a null delegate.
    template <class... A>
    static void DumpDelegates(const engine::Object* owner, const NamedDelegate<A...>* del, std::string& sb) {
        if (!DelegateDumps() || del == nullptr) return;
        const std::string ownerName = owner != nullptr ? owner->Name() : "null";
        for (const auto& entry : del->Entries()) {
            const std::string target = entry.target.empty() ? "null" : entry.target;
            sb += ownerName + "." + std::string(del->Method()) + " : " + target + "." + entry.method + "\n";
            if (entry.target.empty())
                LogEx::logW(owner, "Delegate target is null! - {0}.{1} : {2}.{3}", ownerName, del->Method(),
                            target, entry.method);
        }
    }
    // The same into a new text (room for 1000 characters), logged as one line with the owner as context.
    template <class... A>
    static void DumpDelegates(const engine::Object* owner, const NamedDelegate<A...>* del) {
        if (!DelegateDumps()) return;
        std::string sb;
        sb.reserve(1000);
        DumpDelegates(owner, del, sb);
        LogEx::logL(owner, LogEx::Text(sb));
    }
    static void SetDelegateDumps(bool on);
    static bool DelegateDumps();

private:
    // The active objects of the loaded scenes that hold a component, and their roots (in the
    // order their first component was made).
    static std::vector<engine::Object*> ActiveObjects();
    static std::vector<engine::Object*> ActiveRoots();
    static void Broadcast(engine::Object& object, std::string_view methodName);

    template <class Tuple, class Add, size_t... I>
    static void AddPairs(Tuple&& args, std::index_sequence<I...>, Add&& add) {
        (add(std::get<2 * I>(args), std::get<2 * I + 1>(args)), ...);
    }
};

namespace FoundationDetail {

std::string_view TrimBlanks(std::string_view text);
std::optional<int64_t> ParseWhole(std::string_view text);

template <engine::NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    using U = std::underlying_type_t<E>;
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty()) return std::nullopt;
    const char lead = trimmed.front();
    if ((lead >= '0' && lead <= '9') || lead == '-' || lead == '+') {
        if (auto number = ParseWhole(trimmed)) {
            if (std::in_range<U>(*number)) return static_cast<E>(static_cast<U>(*number));
        }
        return std::nullopt;
    }
    U combined = 0;
    size_t start = 0;
    while (start <= trimmed.size()) {
        const size_t comma = trimmed.find(',', start);
        const std::string_view part = TrimBlanks(
            trimmed.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        const auto member = engine::TryParseEnum<E>(part);
        if (!member) return std::nullopt;
        combined = static_cast<U>(combined | static_cast<U>(*member));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return static_cast<E>(combined);
}

}  // namespace FoundationDetail
