// Plain copies of the engine's vector values and of an integer range that can be written to JSON
// and read back: SerializeVector2, SerializeVector2Int, SerializeVector3, SerializeVector3Int,
// SerializeRengeInt. Each converts implicitly to and from the value it mirrors.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/io/JsonFields.h"

// A run of whole numbers: start, start + 1, ... start + length - 1.
struct RangeInt {
    int32_t start = 0;
    int32_t length = 0;
    int32_t End() const { return start + length; }
};

class SerializeVector2 {
public:
    float x = 0;
    float y = 0;

    SerializeVector2() = default;
    SerializeVector2(glm::vec2 v) : x(v.x), y(v.y) {}
    // The third component is dropped.
    SerializeVector2(glm::vec3 v) : x(v.x), y(v.y) {}
    operator glm::vec2() const { return {x, y}; }
    // z is 0.
    operator glm::vec3() const { return {x, y, 0.0f}; }

    DEEPVAULT_JSON_FIELDS(x, y)
};

class SerializeVector2Int {
public:
    int32_t x = 0;
    int32_t y = 0;

    SerializeVector2Int() = default;
    SerializeVector2Int(glm::ivec2 v) : x(v.x), y(v.y) {}
    operator glm::ivec2() const { return {x, y}; }

    DEEPVAULT_JSON_FIELDS(x, y)
};

struct SerializeVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    SerializeVector3() = default;
    SerializeVector3(glm::vec3 v) : x(v.x), y(v.y), z(v.z) {}
    operator glm::vec3() const { return {x, y, z}; }

    DEEPVAULT_JSON_FIELDS(x, y, z)
};

struct SerializeVector3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    SerializeVector3Int() = default;
    SerializeVector3Int(glm::ivec3 v) : x(v.x), y(v.y), z(v.z) {}
    operator glm::ivec3() const { return {x, y, z}; }

    DEEPVAULT_JSON_FIELDS(x, y, z)
};

struct SerializeRengeInt {
    int32_t start = 0;
    int32_t langth = 0;

    SerializeRengeInt() = default;
    SerializeRengeInt(RangeInt r) : start(r.start), langth(r.length) {}
    operator RangeInt() const { return {start, langth}; }

    DEEPVAULT_JSON_FIELDS(start, langth)
};
