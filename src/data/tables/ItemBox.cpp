// Item box reading and look-ups.
#include "data/tables/ItemBox.h"

#include <stdexcept>
#include <variant>

#include "data/tables/TableResources.h"
#include "engine/io/JsonReader.h"

namespace {

using Tables::ItemBoxes::Keyword;
using Tables::ItemBoxes::RecordList;

// Reads the array under `key` into the list alternative of the keyword (its index).
template <size_t I = 1>
void ReadList(engine::JsonReader& reader, const engine::Json& box, const std::string& key, Keyword keyword,
              RecordList& list) {
    if constexpr (I < std::variant_size_v<RecordList>) {
        if (static_cast<size_t>(keyword) != I) {
            ReadList<I + 1>(reader, box, key, keyword, list);
            return;
        }
        // The typed vector must be in place before reading, since its element type decides how the
        // records are parsed.
        auto& records = list.emplace<I>();
        reader.ReadMember(box, key, records);
    }
}

}  // namespace

void engine::JsonCodec<Tables::ItemBoxes::Data>::Read(engine::JsonReader& reader, const engine::Json& json,
                                                      Tables::ItemBoxes::Data& out) {
    if (!json.is_object()) {
        reader.Fail(std::string("an item box must be an object of keyword lists, not ") +
                    engine::JsonReader::TypeText(json));
        return;
    }
    out = Tables::ItemBoxes::Data();
    for (const auto& [key, value] : json.items()) {
        const std::optional<Keyword> keyword = engine::TryParseEnum<Keyword>(key);
        // NONE is a name of the enum, so parsing alone does not exclude it; it has no record type,
        // and ReadList would leave its list as monostate.
        if (!keyword || *keyword == Keyword::NONE) {
            reader.Fail("\"" + key + "\" is no item box keyword");
            continue;
        }
        if (!value.is_array()) {
            reader.Fail("\"" + key + "\" must hold an array of records, not " +
                        engine::JsonReader::TypeText(value));
            continue;
        }
        RecordList list;
        ReadList(reader, json, key, *keyword, list);
        out.Add(*keyword, std::move(list));
    }
}

engine::Json engine::JsonCodec<Tables::ItemBoxes::Data>::Write(const engine::JsonWriter& /*writer*/,
                                                               const Tables::ItemBoxes::Data& /*value*/) {
    throw std::logic_error("item boxes are read-only design data and cannot be written");
}

namespace Tables {

const ItemBox::Data& ItemBox::Get(std::string_view itemID) {
    if (const Data* box = Find(itemID)) return *box;
    throw std::out_of_range("Tables::ItemBox has no box \"" + std::string(itemID) + "\"");
}

int32_t ItemBox::GetCardBoxGrade(std::string_view id) {
    const Data& box = Get(id);
    // This test comes first, so a box holding grade picks still gives -1 when its first boxInfo
    // kind lacks "cgBox".
    if (!box.IsCGBox()) return -1;
    // The null test covers a missing list only: a list that is present but empty makes GetItem
    // throw std::out_of_range.
    if (const CardGradePick* pick = box.GetCardGradePick()) return pick->grade;
    if (const CardGradePickUnlock* pick = box.GetCardGradePickUnlock()) return pick->grade;
    return -1;
}

engine::SpritePtr ItemBox::GetBoxSprite(std::string_view id) {
    const std::string name = Get(id).GetBoxSpriteName();
    if (name.empty()) return nullptr;
    return TableResources::Sprite(SpriteAtlasKind::itemBox, name);
}

engine::SpritePtr ItemBox::GetBoxFrame(std::string_view id) {
    const std::string name = Get(id).GetBoxFrameName();
    // The fallback frame lives in the icons atlas, unlike the named frames, so the atlas has to
    // change along with the name.
    if (name.empty()) return TableResources::Sprite(SpriteAtlasKind::icons, "UI_asset_frame");
    return TableResources::Sprite(SpriteAtlasKind::itemBox, name);
}

}  // namespace Tables
