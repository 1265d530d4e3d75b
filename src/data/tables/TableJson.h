// JSON bindings the design tables need beyond the reader's own: stat blocks as objects keyed by
// STAT names.
#pragma once

#include "engine/base/Dictionary.h"
#include "engine/io/Json.h"
#include "engine/io/JsonFields.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"
#include "foundation/DicStat.h"
#include "foundation/STAT.h"

template <>
struct engine::JsonCodec<DicStat> {
    // Names (or numbers) of STAT members to numbers; anything else is a read error at its key.
    static void Read(engine::JsonReader& reader, const engine::Json& json, DicStat& out) {
        engine::Dictionary<STAT, float>& stats = out;
        reader.ReadValue(json, stats);
    }
    static engine::Json Write(const engine::JsonWriter& /*writer*/, const DicStat& value) {
        return value.ToJson();
    }
};
