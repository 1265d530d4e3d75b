// ExtentionMethod: helpers the whole game calls on collections, transforms, scene objects, numbers
// and texts. Its random picks of collections come from a generator of its own, seeded from the
// clock on first use: a fixed seed of the global generator does not make them repeatable.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/base/Random.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "foundation/TextForm.h"

namespace engine {
class RectTransform;
class Selectable;
class Sprite;
class SpriteRenderer;
class TextureSource;
}  // namespace engine

namespace FoundationDetail {

// The item a walk hands out, with a map entry's key made assignable.
template <class T>
struct PlainItem {
    using type = std::remove_cvref_t<T>;
};
template <class K, class V>
struct PlainItem<std::pair<const K, V>> {
    using type = std::pair<K, V>;
};
template <class C>
using ItemOf = typename PlainItem<std::remove_cvref_t<decltype(*std::begin(std::declval<const C&>()))>>::type;

template <class T>
bool ItemEquals(const T& a, const T& b) {
    return a == b;
}

}  // namespace FoundationDetail

class ExtentionMethod {
public:
    // --- random items ---

    // The item at a uniformly drawn position of the walk; the default item for an empty collection.
    template <class C>
    static FoundationDetail::ItemOf<C> GetRandomValue(const C& collection) {
        using Item = FoundationDetail::ItemOf<C>;
        const size_t count = Count(collection);
        if (count == 0) return Item{};
        const int32_t k = Generator().Range(0, static_cast<int32_t>(count));
        return Item(*std::next(std::begin(collection), k));
    }
    // A random item that does not equal `exception`. When every item equals it, or the redraws run
    // out (then the pick is made among the other items directly), nothing loops for ever: an
    // all-equal collection logs a warning and gives the default item.
    template <class C, class E>
    static FoundationDetail::ItemOf<C> GetRandomValue(const C& collection, const E& exception) {
        using Item = FoundationDetail::ItemOf<C>;
        const size_t count = Count(collection);
        if (count == 0) return Item{};
        size_t others = 0;
        for (const auto& item : collection)
            others += FoundationDetail::ItemEquals<Item>(Item(item), Item(exception)) ? 0 : 1;
        if (others == 0) {
            ReportNoOtherItem(count);
            return Item{};
        }
        for (int tries = 0; tries < MaxRedraws; ++tries) {
            Item drawn = GetRandomValue(collection);
            if (!FoundationDetail::ItemEquals<Item>(drawn, Item(exception))) return drawn;
        }
        int32_t pick = Generator().Range(0, static_cast<int32_t>(others));
        for (const auto& item : collection) {
            if (FoundationDetail::ItemEquals<Item>(Item(item), Item(exception))) continue;
            if (pick-- == 0) return Item(item);
        }
        return Item{};
    }

    // --- sequences ---

    // Wraps on overflow (32-bit); 0 for an empty sequence.
    template <class C, class F>
    static int32_t Sum(const C& sequence, F&& selector) {
        uint32_t sum = 0;
        for (const auto& item : sequence)
            sum += static_cast<uint32_t>(static_cast<int32_t>(selector(item)));
        return static_cast<int32_t>(sum);
    }
    // From INT32_MAX (INT32_MIN), so an empty sequence gives that.
    template <class C, class F>
    static int32_t Min(const C& sequence, F&& selector) {
        int32_t best = std::numeric_limits<int32_t>::max();
        for (const auto& item : sequence)
            best = std::min<int32_t>(best, selector(item));
        return best;
    }
    template <class C, class F>
    static int32_t Max(const C& sequence, F&& selector) {
        int32_t best = std::numeric_limits<int32_t>::min();
        for (const auto& item : sequence)
            best = std::max<int32_t>(best, selector(item));
        return best;
    }
    // A new sorted list; comparison(a, b) < 0 puts a first. An inconsistent comparison gives some
    // order but never reads outside the list.
    template <class C, class F>
    static std::vector<FoundationDetail::ItemOf<C>> Sort(const C& sequence, F&& comparison) {
        std::vector<FoundationDetail::ItemOf<C>> list(std::begin(sequence), std::end(sequence));
        std::stable_sort(list.begin(), list.end(),
                         [&](const auto& a, const auto& b) { return comparison(a, b) < 0; });
        return list;
    }
    template <class C, class F>
    static auto Select(const C& sequence, F&& selector) {
        using Out = std::remove_cvref_t<decltype(selector(*std::begin(sequence)))>;
        std::vector<Out> list;
        for (const auto& item : sequence)
            list.push_back(selector(item));
        return list;
    }
    // The items of first, in order and with duplicates, that second does not contain.
    template <class C1, class C2>
    static std::vector<FoundationDetail::ItemOf<C1>> Except(const C1& first, const C2& second) {
        std::vector<FoundationDetail::ItemOf<C1>> list;
        for (const auto& item : first) {
            if (!Contains(second, item)) list.push_back(item);
        }
        return list;
    }
    // div consecutive pieces of Count / div items from the front; the last also takes the rest.
    // No piece for div of 0 or less.
    template <class T>
    static std::vector<std::vector<T>> Split(const std::vector<T>& list, int32_t div) {
        std::vector<std::vector<T>> pieces;
        if (div <= 0) return pieces;
        const size_t size = list.size() / static_cast<size_t>(div);
        const size_t rest = list.size() % static_cast<size_t>(div);
        for (int32_t i = 0; i < div; ++i) {
            const size_t start = static_cast<size_t>(i) * size;
            const size_t length = size + (i == div - 1 ? rest : 0);
            pieces.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(start),
                                list.begin() + static_cast<std::ptrdiff_t>(start + length));
        }
        return pieces;
    }
    // Appends data to the list under key, making the list when the key is missing.
    template <class Map, class K, class T>
    static Map& Classify(Map& dictionary, const K& key, T data) {
        dictionary[key].push_back(std::move(data));
        return dictionary;
    }
    template <class C, class T>
    static bool Contains(const C& sequence, const T& value) {
        for (const auto& item : sequence) {
            if (item == value) return true;
        }
        return false;
    }
    template <class C, class F>
    static bool Any(const C& sequence, F&& predicate) {
        for (const auto& item : sequence) {
            if (predicate(item)) return true;
        }
        return false;
    }
    template <class C, class F>
    static bool All(const C& sequence, F&& predicate) {
        for (const auto& item : sequence) {
            if (!predicate(item)) return false;
        }
        return true;
    }
    // A missing (null) or empty collection.
    template <class C>
    static bool IsEmpty(const C* sequence) {
        return sequence == nullptr || IsEmpty(*sequence);
    }
    template <class C>
    static bool IsEmpty(const C& sequence) {
        return std::begin(sequence) == std::end(sequence);
    }
    static void SetZero(std::vector<int32_t>& list, int32_t count) {
        if (count > 0) list.insert(list.end(), static_cast<size_t>(count), 0);
    }
    // The first item that is not null (any first item when items cannot be null); null when none.
    template <class C>
    static FoundationDetail::ItemOf<C> GetFirst(const C& sequence) {
        for (const auto& item : sequence) {
            if constexpr (FoundationDetail::PointerLike<FoundationDetail::ItemOf<C>>) {
                if (item) return item;
            } else {
                return item;
            }
        }
        return {};
    }
    // The last item; a null list gives the default, an empty one throws std::out_of_range.
    template <class T>
    static T Last(const std::vector<T>* list) {
        if (list == nullptr) return T{};
        return Last(*list);
    }
    template <class T>
    static T Last(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Last of an empty list");
        return list.back();
    }
    template <class C, class F>
    static FoundationDetail::ItemOf<C> Find(const C& sequence, F&& predicate) {
        for (const auto& item : sequence) {
            if (predicate(item)) return item;
        }
        return {};
    }
    // Removes the first occurrence when the list holds it.
    template <class T, class U>
    static void SafeRemove(std::vector<T>& list, const U& item) {
        auto found = std::find(list.begin(), list.end(), item);
        if (found != list.end()) list.erase(found);
    }
    // Removes the key when the dictionary holds it.
    template <class Map, class K>
    requires requires(Map& m, const K& k) { m.Remove(k); }
    static void SafeRemove(Map& dictionary, const K& key) {
        if (dictionary.Contains(key)) dictionary.Remove(key);
    }
    template <class C>
    static int32_t NextInCycle(int32_t no, const C& sequence) {
        const int64_t next = int64_t{no} + 1;
        return next < static_cast<int64_t>(Count(sequence)) ? static_cast<int32_t>(next) : 0;
    }

    // --- transforms (world values are relative to the scene, local ones to the parent) ---

    static void SetX(engine::Transform& tf, float x);
    static void SetY(engine::Transform& tf, float y);
    static void SetZ(engine::Transform& tf, float z);
    static void SetLX(engine::Transform& tf, float x);
    static void SetLY(engine::Transform& tf, float y);
    static void SetLZ(engine::Transform& tf, float z);
    static void FlipScaleX(engine::Transform& tf);
    static void SetScaleXMinusOne(engine::Transform& tf);
    static void SetEulerAnglesZ(engine::Transform& tf, float z);
    // Euler (0, 0, 0) when the rotation's y component is above 0, else (0, 180, 0).
    static void FlipRotation(engine::Transform& tf);
    static float GetDistanceX(const engine::Transform& tf, float targetX);
    static bool IsRight(const engine::Transform& self, const engine::Transform& target);
    static bool IsRight(glm::vec3 self, glm::vec3 target) { return target.x - self.x > 0.0f; }
    // Parents (keeping the world placement), then resets the local placement.
    static void SetParentTm(engine::Transform& tf, engine::Object* parent);
    template <class T>
    static T* SetParentTm(engine::Transform& tf, engine::Object* parent) {
        SetParentTm(tf, parent);
        return tf.Owner().AddComponent<T>();
    }
    static void SetPosAndInit(engine::Transform& tf, glm::vec3 position);
    // Pre-order: the object itself, then each child with its descendants, in index order.
    static engine::Transform* FindInChild(engine::Transform& tf, std::string_view name);

    // --- scene objects and components ---

    template <class T>
    static T* GetSelfOrParentComponent(const engine::Component& component) {
        if (T* own = component.GetComponent<T>()) return own;
        return component.Owner() ? component.Owner()->GetComponentInParent<T>() : nullptr;
    }
    template <class T>
    static T* GetSmartComponent(engine::Object& object) {
        return object.GetOrAddComponent<T>();
    }
    template <class T>
    static T* GetSmartComponent(engine::Transform& tf) {
        return tf.Owner().GetOrAddComponent<T>();
    }
    // Destroyed at the end of the frame; nothing is logged.
    static void DestroyLog(engine::Object* object) { engine::Object::Destroy(object); }
    // Only a change reaches the object, so one already in that state gets no activation hook.
    static void SetActiveSelf(engine::Object* object, bool active) {
        if (object != nullptr && object->ActiveSelf() != active) object->SetActive(active);
    }

    // --- drawing ---

    // The sprite's own texture when the sprite is as wide as it; otherwise a new texture holding
    // the sprite's rectangle of it (position and size truncated to whole pixels; pixels outside
    // the texture are clear). Null for a missing sprite, or with a warning when the texture's
    // pixels cannot be read.
    static std::shared_ptr<const engine::TextureSource> TextureFromSprite(
        const std::shared_ptr<const engine::Sprite>& sprite);
    // One colour of a button's colour set (any selectable's); the rest of the set stays. The
    // engine's selectables have no selected (focused) state, so SetSelectedColor has nothing to
    // write: it logs a warning and changes nothing.
    static void SetNormalColor(engine::Selectable& button, engine::Color color);
    static void SetHighlightedColor(engine::Selectable& button, engine::Color color);
    static void SetPressedColor(engine::Selectable& button, engine::Color color);
    static void SetSelectedColor(engine::Selectable& button, engine::Color color);
    static void SetDisabledColor(engine::Selectable& button, engine::Color color);
    // The renderer's colour with its alpha replaced.
    static void SetAlpha(engine::SpriteRenderer& renderer, float alpha);
    // Anchors at (0, 0) and (1, 1) with no size delta: the rectangle fills its parent.
    static void ExpandAnchorSize(engine::RectTransform& rect);

    // --- numbers and texts ---

    // Every character of word, each but the last followed by "\W*" (characters not escaped).
    static std::string GetRegexPatternIncludeNotWord(std::string_view word);
    static float ValueReMapping(float v, float min_1, float max_1, float min_2, float max_2) {
        return (v - min_1) / (max_1 - min_1) * (max_2 - min_2) + min_2;
    }
    // Left to right, value * 10 + the character's digit value (-1 for a character that is not a
    // digit); no sign, no overflow check (32-bit wrap).
    static int32_t ParseFast(std::string_view text);
    // Characters after the first "." of the value's shortest round-trip text ("R"); 0 when it has none.
    static int32_t GetDecimalFieldCount(double value);

    // The collection generator of the run, seeded at its first draw (tests may reseed it).
    static engine::RandomGenerator& Generator();

    static constexpr int MaxRedraws = 1000;

private:
    template <class C>
    static size_t Count(const C& collection) {
        if constexpr (requires { collection.size(); }) {
            return collection.size();
        } else {
            return static_cast<size_t>(std::distance(std::begin(collection), std::end(collection)));
        }
    }
    static void ReportNoOtherItem(size_t count);
};
