// Clip paths of the sound rows.
#include "data/tables/Sound.h"

#include "engine/text/Format.h"

namespace Tables {

// Builds a clip's load path from the sound folder, the row's path and the clip name, adding a
// slash after path only when it lacks one; the look-ups by id turn a missing row into an empty
// string.
std::string SoundData::GetResouceLoadPath() const {
    if (path.empty()) return engine::Format("{0}/{1}", Sound::SOUND, resource);
    // back() needs a non-empty string, so the empty path has to be handled before this test.
    if (path.back() == '/') return engine::Format("{0}/{1}{2}", Sound::SOUND, path, resource);
    return engine::Format("{0}/{1}/{2}", Sound::SOUND, path, resource);
}

std::string Sound::GetResName(std::string_view id) {
    const Data* row = Db().Item(id);
    return row ? row->resource : std::string();
}

std::string Sound::GetResourceLoadPath(std::string_view id) {
    const Data* row = Db().Item(id);
    return row ? row->GetResouceLoadPath() : std::string();
}

}  // namespace Tables
