// Util: general helpers: the shared text builders, index and range tests, time-passed tests, bit
// masks and 16-bit halves, probability draws, curve, angle and rotation maths, spawn directions,
// activation and layer switches, loading and cloning of object templates, transform resets and
// copies of serialisable objects.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"
#include "engine/physics/LayerMask.h"
#include "engine/text/Format.h"
#include "foundation/DateTime.h"
#include "foundation/LogEx.h"
#include "foundation/StringBuilder.h"

namespace FoundationDetail {

template <class C>
concept SizedCollection = requires(const C& c) {
    { c.size() } -> std::convertible_to<size_t>;
};
template <class C>
concept CountedCollection = requires(const C& c) {
    { c.Count() } -> std::convertible_to<size_t>;
};
template <class C>
int64_t CountOf(const C& collection) {
    if constexpr (SizedCollection<C>) {
        return static_cast<int64_t>(collection.size());
    } else {
        static_assert(CountedCollection<C>, "a collection with size() or Count()");
        return static_cast<int64_t>(collection.Count());
    }
}
template <class T>
concept BitMask = std::is_integral_v<T> || std::is_enum_v<T>;
template <BitMask T>
uint32_t MaskBits(T value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<uint32_t>(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return static_cast<uint32_t>(value);
    }
}
// Objects that the engine's JSON reader and writer can carry.
template <class T>
concept Serializable = engine::JsonObjectType<T> ||
    (engine::JsonCodecReadable<T>&& engine::JsonCodecWritable<T>);

}  // namespace FoundationDetail

class Util {
public:
    static constexpr float Per2Rate = 0.01f;   // percent to rate
    static constexpr float Rate2Per = 100.0f;  // rate to percent
    // How long a purchase restore is waited for, in seconds of real time: a paused game runs at
    // time scale 0, and a wait on game time would never end there.
    static constexpr float RestoreWaitSeconds = 10.0f;

    // --- texts ---
    // An empty builder nobody else is filling; it goes back to the shared set when dropped.
    static StringBuilder GetStringBuilder();
    // The texts joined in order.
    template <class... Texts>
    static std::string GetString(const Texts&... texts) {
        StringBuilder builder = GetStringBuilder();
        builder.Append(texts...);
        return builder.ToString();
    }
    // "{0:#,##0.##}": groups of three digits, at most two decimals, at least one integer digit.
    template <class T>
    static std::string GetCommaThreeDigits(const T& value) {
        std::string text = engine::Format("{0:#,##0.##}", value);
        return text.empty() ? std::string("0") : text;
    }
    // "st", "nd", "rd" or "th" (11, 12 and 13 and every negative number take "th").
    static std::string OrdinalSuffixOf(int32_t i);
    // "/" before each name from the topmost ancestor down; "" for a missing object.
    static std::string GetPathFromSceneObject(const engine::Object* sceneObject);
    // An active object of a loaded scene by name, or by a path of names ("Canvas/Panel"); a path
    // that starts with "/" counts from a root. Null when there is none.
    static engine::Object* GetSceneObjectFromPath(std::string_view path);

    // --- indices and ranges (a null collection pointer is a missing collection) ---
    static bool OutOfRange(int32_t index, int32_t count) { return index < 0 || index >= count; }
    template <class C>
    static bool OutOfRange(int32_t index, const C& collection) {
        return index < 0 || index >= FoundationDetail::CountOf(collection);
    }
    template <class C>
    static bool OutOfRange(int32_t index, const C* collection) {
        return collection == nullptr || OutOfRange(index, *collection);
    }
    // The combined index x * y + y against the count.
    template <class C>
    static bool OutOfRange(int32_t x, int32_t y, const C* collection) {
        return collection == nullptr || OutOfRange(x * y + y, *collection);
    }
    template <class C>
    static bool IsLast(int32_t index, const C& collection) {
        return index >= FoundationDetail::CountOf(collection) - 1;
    }
    template <class C>
    static bool IsNullOrEmpty(const C* collection) {
        return collection == nullptr || FoundationDetail::CountOf(*collection) == 0;
    }
    template <class C>
    static bool IsNullOrEmpty(const C& collection) {
        return FoundationDetail::CountOf(collection) == 0;
    }
    static bool IsInner(int32_t val, int32_t min, int32_t max) { return min <= val && val <= max; }
    static bool IsInner(float val, float min, float max) { return min <= val && val <= max; }
    // 0 when left is 0 (whatever right is), else left / right.
    static float DivideByZero(float left, float right) { return left == 0 ? 0.0f : left / right; }

    // --- time ---
    // More than duration seconds of scaled game time since startTime (a game-time reading).
    static bool IsPassTime(float startTime, float duration);
    // The same in real seconds since start-up, which also run at time scale 0 and while paused.
    static bool IsPassUnscaledTime(float startTime, float duration);
    // More than duration seconds of the game clock since the time.
    static bool IsPassTime(const DateTime& time, float duration);
    // The purchase-restore wait is over: RestoreWaitSeconds of real time since startRealTime.
    static bool IsRestoreWaitOver(float startRealTime) {
        return IsPassUnscaledTime(startRealTime, RestoreWaitSeconds);
    }

    // --- bits (also for enum flags, read as 32-bit ints) ---
    template <FoundationDetail::BitMask M, FoundationDetail::BitMask B>
    static bool HasBit(M mask, B bit) {
        return (FoundationDetail::MaskBits(mask) & FoundationDetail::MaskBits(bit)) != 0;
    }
    // Every bit of bit is set in mask.
    template <FoundationDetail::BitMask M, FoundationDetail::BitMask B>
    static bool HasBitExact(M mask, B bit) {
        return (FoundationDetail::MaskBits(bit) & ~FoundationDetail::MaskBits(mask)) == 0;
    }
    static int32_t AddBit(int32_t mask, int32_t bit) { return mask | bit; }
    static int32_t SubBit(int32_t mask, int32_t bit) { return mask & ~bit; }
    // Bit (layer mod 32) of the mask.
    static bool HasLayer(int32_t mask, int32_t layer) {
        return ((static_cast<uint32_t>(mask) >> (static_cast<uint32_t>(layer) & 31u)) & 1u) != 0;
    }
    // A packed pair keeps L in the upper 16 bits (signed) and R in the lower 16.
    static int32_t GetLParam(int32_t val) { return val >> 16; }
    static int32_t GetRParam(int32_t val) { return val & 0xFFFF; }
    static int32_t SetLParam(int32_t param, int32_t val) {
        return static_cast<int32_t>((static_cast<uint32_t>(val) << 16) |
                                    (static_cast<uint32_t>(param) & 0xFFFFu));
    }
    // val is not masked: it must fit in 16 bits.
    static int32_t SetRParam(int32_t param, int32_t val) {
        return static_cast<int32_t>(static_cast<uint32_t>(val) |
                                    (static_cast<uint32_t>(param) & 0xFFFF0000u));
    }
    // r is not masked.
    static int32_t GetParam(int32_t l, int32_t r) {
        return static_cast<int32_t>((static_cast<uint32_t>(l) << 16) | static_cast<uint32_t>(r));
    }

    // --- probabilities (the engine's global generator; either end of a float draw can come) ---
    static float GetProbability01();
    // p >= a draw in [0, 1].
    static bool IsProbability01(float p);
    static float GetProbability();
    // A draw in [0, 100] below p (percent).
    static bool IsProbability(double p);
    // Weights as rates (0.25 is 25 percent): the first index whose running sum passes a draw in
    // [0, 100]; 0 when the list ends first.
    static int32_t ProbabilityRateIndex(const std::vector<float>& rates);
    // Weights as fractions of 1, drawn in [0, 1].
    static int32_t Probability01Index(const std::vector<float>& rates);

    // --- geometry (angles in degrees) ---
    static glm::vec3 GetBezier(glm::vec3 start, glm::vec3 curve, glm::vec3 arrive, float t);
    static glm::vec2 GetBezier(glm::vec2 start, glm::vec2 curve, glm::vec2 arrive, float t);
    // Squared distance in the x-y plane; z is not used.
    static float DistanceSqr(glm::vec3 a, glm::vec3 b);
    static glm::vec3 GetAddVector(glm::vec3 v, float x, float y, float z) { return v + glm::vec3(x, y, z); }
    // right * v.x + up * v.y + forward * v.z in the transform's own world directions.
    static glm::vec3 GetOffset(const engine::Transform& transform, glm::vec3 v);
    static glm::vec3 GetOffset(const engine::Object& sceneObject, glm::vec3 v) {
        return GetOffset(sceneObject.Tf(), v);
    }
    // v in the frame of the main camera's horizontal view direction onto the transform (world
    // forward without a main camera).
    static glm::vec3 GetScreenOffset(const engine::Transform& transform, glm::vec3 v);
    // The sign (1, -1 or 0) of (fwd x targetDir) . up.
    static float AngleDir(glm::vec3 fwd, glm::vec3 targetDir, glm::vec3 up);
    // The angle from forward to direction in [0, 360), turning about the world z axis.
    static float Vector3AngleWith360(glm::vec3 forward, glm::vec3 direction);
    static bool IsFront(glm::vec3 p1, glm::vec3 p2) { return Vector3AngleWith360(p1, p2) <= 90.0f; }
    static glm::vec3 RotateX(glm::vec3 v, float angle);
    static glm::vec3 RotateY(glm::vec3 v, float angle);
    static glm::vec3 RotateZ(glm::vec3 v, float angle);
    // The pivot is the child itself or one of its ancestors; false when either is missing.
    static bool IsDirectLine(const engine::Object* child, const engine::Object* pivot);
    // The object's collider bounds, moved by offset, lie wholly outside the main camera's view.
    // inner scales the view's side planes (x: left and right, y: bottom and top); the engine's
    // cameras see every depth, so inner.z has nothing to scale. An object without a collider, or
    // no main camera, logs a warning and counts as in view.
    static bool IsOutofView(const engine::Object* sceneObject, glm::vec3 offset, glm::vec3 inner);
    // The engine's colliders are planar, so this is the same test.
    static bool IsOutofView2D(const engine::Object* sceneObject, glm::vec3 offset, glm::vec3 inner) {
        return IsOutofView(sceneObject, offset, inner);
    }
    // The runs of free directions around the transform, as (first step, end step) in degrees from
    // 1 to 360. The ground plane (x, z) of these tests is the physics plane: a ground point
    // (x, y, z) is the physics point (x, z), and yaw is the rotation about the world y axis.
    // nullopt for a missing transform.
    static std::optional<std::vector<std::pair<int32_t, int32_t>>> GetPossibleMobSpawnDegree(
        const engine::Transform* transform, float radius, engine::LayerMask mask);
    // A random free point at radius hundredths of a unit around the transform; the zero point for
    // a missing transform or when every direction is blocked.
    static glm::vec3 GetRandomSpawnPosition(const engine::Transform* transform, float radius,
                                            engine::LayerMask mask);
    // The level curve: (unit - 1) * increace + increaceRate^(unit - 1) * value; at unit 1 or less
    // the value without its fraction.
    static float CalcUnitPrev(int32_t unit, float value, float increace, float increaceRate);
    // CalcUnitPrev, rounded to a whole number (halves to even) once a level step reaches 1.
    static float CalcUnit(int32_t unit, float value, float increace, float increaceRate);

    // --- scene objects, templates, transforms (a destroyed object counts as missing) ---
    static void SetActive(engine::Object* sceneObject, bool act);
    template <class T>
    static void SetActive(T* component, bool act) {
        SetActive(component != nullptr ? component->Owner() : nullptr, act);
    }
    static void SetParentActive(engine::Object* sceneObject, bool act);
    template <class T>
    static void SetParentActive(T* component, bool act) {
        SetParentActive(component != nullptr ? component->Owner() : nullptr, act);
    }
    // The layer of the object and, recursively, of all its descendants.
    static void SetLayer(engine::Object* sceneObject, int32_t layer);
    // Parents the object keeping its local values, scale one, every "(Clone)" taken from the name.
    static void SetInstancingObject(engine::Object* sceneObject, engine::Object* parent);
    // Depth-first among the descendants (not the object itself), children in index order.
    static engine::Object* FindChild(engine::Object* sceneObject, std::string_view name);
    // Moves the renderers of the object and its active descendants to renderQueue: the first keeps
    // offset 0, with `update` each later one is offset by (the first's queue - its own); a renderer
    // with a sorting order above 0 takes renderQueue + that order instead and its order becomes 0.
    static void SetRenderInfo(engine::Object* sceneObject, int32_t renderQueue, bool update);
    // At the end of the frame, or after duration seconds of game time.
    static void Destroy(engine::Object* sceneObject, float duration = 0.0f) {
        engine::Object::Destroy(sceneObject, duration);
    }
    // The registered template of that name; null with "Resources.Load() is failed !! / fullName = ..."
    static engine::Object* LoadPrefab(std::string_view fullName);
    // An instance of the template; an empty name logs "fullName is invalid !!" and gives null.
    static engine::Object* LoadInstantiate(std::string_view fullName);
    // An instance of the template, as its component T; null (without an error line) when the
    // template is missing or has no T.
    template <class T>
    static T* LoadInstantiate(std::string_view fullName) {
        if (fullName.empty()) {
            LogEx::E(Log::to, "fullName is invalid !!");
            return nullptr;
        }
        if (!TemplateExists(fullName)) return nullptr;
        return Clone<T>(LoadTemplate(fullName)->template GetComponent<T>());
    }
    // An instance at the world origin with no rotation; null for a missing template.
    static engine::Object* Clone(const engine::Object* prefab);
    static engine::Transform* Clone(const engine::Transform* prefab, glm::vec3 position, glm::quat rotation);
    static engine::Transform* Clone(const engine::Transform* prefab) {
        return Clone(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }
    // A component's object instantiated; the copy's component in the same place.
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static T* Clone(const T* prefab) {
        if (prefab == nullptr || prefab->IsDestroyed() || prefab->Owner() == nullptr) return nullptr;
        const auto all = prefab->Owner()->template GetComponents<T>();
        size_t index = 0;
        while (index < all.size() && all[index] != prefab)
            ++index;
        engine::Object* copy = Clone(prefab->Owner());
        if (copy == nullptr) return nullptr;
        const auto copies = copy->template GetComponents<T>();
        return index < copies.size() ? copies[index] : nullptr;
    }
    // Local position, rotation and scale from src to dest.
    static void CopyTransform(const engine::Transform* src, engine::Transform* dest);
    // Parents trans (keeping its world placement, a UI rectangle its local values), then sets
    // the world position and rotation and the local scale.
    static void TransformIdentity(engine::Transform* parent, engine::Transform* trans,
                                  glm::vec3 position = glm::vec3(0.0f),
                                  glm::quat rotation = glm::quat(1, 0, 0, 0),
                                  glm::vec3 scale = glm::vec3(1.0f));
    // The same parenting, then the local position, rotation and scale.
    static void TransformIdentityLocal(engine::Transform* parent, engine::Transform* trans,
                                       glm::vec3 position = glm::vec3(0.0f),
                                       glm::quat rotation = glm::quat(1, 0, 0, 0),
                                       glm::vec3 scale = glm::vec3(1.0f));

    // --- arrays and object copies ---
    template <class T, class... More>
    static std::vector<T> ConcatArrays(const std::vector<T>& first, const More&... more) {
        std::vector<T> joined;
        joined.reserve((first.size() + ... + more.size()));
        joined.insert(joined.end(), first.begin(), first.end());
        (joined.insert(joined.end(), more.begin(), more.end()), ...);
        return joined;
    }
    // A copy made by writing the object to JSON and reading it back; null for a null source. A
    // type the JSON reader and writer cannot carry is refused when compiling.
    template <class T>
    static std::unique_ptr<T> DeepClone(const T* source) {
        static_assert(FoundationDetail::Serializable<T>, "The type must be serializable.");
        if (source == nullptr) return nullptr;
        auto copy = std::make_unique<T>();
        std::string error;
        if (!engine::ReadJson(engine::ToJson(*source), *copy, &error)) {
            LogEx::E(Log::to, "DeepClone: {0}", error);
            return nullptr;
        }
        return copy;
    }
    // Every serialised member of source is copied onto target, one at a time; a member whose copy
    // does not read back is skipped.
    template <class T>
    static void CopyAllTo(const T& source, T& target) {
        static_assert(FoundationDetail::Serializable<T>, "The type must be serializable.");
        const engine::Json from = engine::ToJson(source);
        engine::Json into = engine::ToJson(target);
        if (!from.is_object() || !into.is_object()) return;
        for (const auto& [name, value] : from.items()) {
            engine::Json candidate = into;
            candidate[name] = value;
            T probe{};
            if (engine::ReadJson(candidate, probe)) into = std::move(candidate);
        }
        T result{};
        if (engine::ReadJson(into, result)) target = std::move(result);
    }

private:
    static bool TemplateExists(std::string_view fullName);
    static engine::Object* LoadTemplate(std::string_view fullName);
};
