// Tables::TutorialMessage: the message boxes of the tutorial steps: the text id and the guide and
// character pictures of the tutorial atlas, keyed by message id ("0010").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"

namespace Tables {

struct TutorialMessageData {
    std::string id;
    std::string kind;  // an authoring note; no rule reads it
    std::string guideSprite;
    std::string characterSprite;
    std::string messageLangId;

    // The text of messageLangId in the player's language.
    std::string GetMessage() const;
    // The pictures from the tutorial atlas.
    engine::SpritePtr GetGuideSprite() const;
    engine::SpritePtr GetCharacterSprite() const;

    DEEPVAULT_JSON_FIELDS(id, kind, guideSprite, characterSprite, messageLangId)
};

struct TutorialMessageDataSet : DataBase {
    engine::Dictionary<std::string, TutorialMessageData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class TutorialMessage : public TableBase<TutorialMessage, TutorialMessageDataSet> {
public:
    static constexpr TableKind kKind = TableKind::TutorialMessage;
    using Data = TutorialMessageData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // The row's message text; an id without a row throws std::out_of_range after the look-up's log.
    static std::string GetMsg(std::string_view id);
};

}  // namespace Tables
