// The JSON value of one entry of a keyed collection: numbers, truth values and texts plainly,
// null pointers as null, pointed-to objects and other classes through their own to_json.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include "engine/io/Json.h"

namespace FoundationDetail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
engine::Json ToJsonValue(const T& value) {
    if constexpr (std::is_pointer_v<T> || IsSharedPtr<T>::value || IsOptional<T>::value) {
        if (!value) return engine::Json(nullptr);
        return ToJsonValue(*value);
    } else {
        return engine::Json(value);
    }
}

}  // namespace FoundationDetail
