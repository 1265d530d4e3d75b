// Tables::Sound: the clip and mixer route of each sound id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct SoundData {
    std::string id;
    std::string resource;  // clip name, also the key clips are cached under
    std::string path;      // folder below "Sound"
    std::string mixer;
    std::string mixerGroup;

    // The clip's resource path: "Sound/<path><resource>" when path ends with "/", else
    // "Sound/<path>/<resource>"; "Sound/<resource>" for an empty path.
    std::string GetResouceLoadPath() const;

    DEEPVAULT_JSON_FIELDS(id, resource, path, mixer, mixerGroup)
};

struct SoundDataSet : DataBase {
    engine::Dictionary<std::string, SoundData> data;

    // The row of the sound id, or null (no log: a sound without a row just stays silent).
    const SoundData* Item(std::string_view id) const { return data.Find(id); }

    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Sound : public TableBase<Sound, SoundDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Sound;
    static constexpr const char* SOUND = "Sound";  // resource folder of every clip
    using Data = SoundData;

    // The row's clip name / load path; empty for an id without a row.
    static std::string GetResName(std::string_view id);
    static std::string GetResourceLoadPath(std::string_view id);
};

}  // namespace Tables
