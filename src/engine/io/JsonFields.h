// The field list that binds a struct to JSON, and the customisation point for other types.
//
//   struct Row {
//       std::string id;
//       int32_t count = 1;
//       Kind kind = Kind::None;
//       DEEPVAULT_JSON_FIELDS(id, count, kind)
//   };
//
// Members are read and written under their own names, in the order listed. A type may instead
// write the visit itself, to rename a key or to visit a base class:
//
//   template <class Self, class Visitor>
//   static void JsonFieldsOf(Self& self, Visitor& visit) {
//       visit("id", self.id);
//       Base::JsonFieldsOf(self, visit);
//   }
//
// Optional hooks, called when present: `void AfterJsonRead()` once the object's members were read
// without error, and `void BeforeJsonWrite()` (may be const) before its members are written.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Dictionary.h"

#include "engine/io/Json.h"
#include "engine/text/EnumNames.h"

#define DEEPVAULT_JSON_VISIT_FIELD(field) deepvaultVisit_(#field, deepvaultSelf_.field);

#define DEEPVAULT_JSON_FIELDS(...)                                                                 \
    template <class DeepvaultSelf_, class DeepvaultVisitor_>                                       \
    static void JsonFieldsOf(DeepvaultSelf_& deepvaultSelf_, DeepvaultVisitor_& deepvaultVisit_) { \
        DEEPVAULT_FOR_EACH(DEEPVAULT_JSON_VISIT_FIELD, __VA_ARGS__)                                \
    }

// The base class's members first, then these.
#define DEEPVAULT_JSON_FIELDS_AFTER_BASE(Base, ...)                                                \
    template <class DeepvaultSelf_, class DeepvaultVisitor_>                                       \
    static void JsonFieldsOf(DeepvaultSelf_& deepvaultSelf_, DeepvaultVisitor_& deepvaultVisit_) { \
        Base::JsonFieldsOf(deepvaultSelf_, deepvaultVisit_);                                       \
        DEEPVAULT_FOR_EACH(DEEPVAULT_JSON_VISIT_FIELD, __VA_ARGS__)                                \
    }

// These members first, then the base class's.
#define DEEPVAULT_JSON_FIELDS_BEFORE_BASE(Base, ...)                                               \
    template <class DeepvaultSelf_, class DeepvaultVisitor_>                                       \
    static void JsonFieldsOf(DeepvaultSelf_& deepvaultSelf_, DeepvaultVisitor_& deepvaultVisit_) { \
        DEEPVAULT_FOR_EACH(DEEPVAULT_JSON_VISIT_FIELD, __VA_ARGS__)                                \
        Base::JsonFieldsOf(deepvaultSelf_, deepvaultVisit_);                                       \
    }

namespace engine {

class JsonReader;
class JsonWriter;

// Specialise for a type that has no field list (a vector type of a library, a polymorphic record):
//   template <> struct engine::JsonCodec<Vec2> {
//       static void Read(JsonReader& reader, const Json& json, Vec2& out);   // report with reader.Fail
//       static Json Write(const JsonWriter& writer, const Vec2& value);
//   };
template <class T>
struct JsonCodec;

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsDictionary : std::false_type {};
template <class K, class V, class H, class E>
struct IsDictionary<Dictionary<K, V, H, E>> : std::true_type {};

struct AnyFieldVisitor {
    template <class F>
    void operator()(std::string_view, F&) {}
};

}  // namespace detail

template <class T>
concept JsonObjectType = requires(T& value, detail::AnyFieldVisitor& visitor) {
    T::JsonFieldsOf(value, visitor);
};

template <class T>
concept JsonCodecReadable = requires(JsonReader& reader, const Json& json, T& out) {
    JsonCodec<T>::Read(reader, json, out);
};

template <class T>
concept JsonCodecWritable = requires(const JsonWriter& writer, const T& value) {
    { JsonCodec<T>::Write(writer, value) } -> std::convertible_to<Json>;
};

}  // namespace engine
