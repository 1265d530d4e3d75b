// Tables::Tutorial: the table-driven tutorial steps, keyed by tutorial id in table order; the first
// row is the tutorial scene's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/rules/CondiInfo.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/text/EnumNames.h"

namespace Tables {

struct TutorialData {
    // Where the tutorial plays: in a stage, on entering the lobby, or when the lobby tab named by
    // condi.target opens.
    enum class Kind : int32_t { stage = 0, lobby = 1, onTab = 2 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(Kind, stage, lobby, onTab)

    std::string id;  // saved among the played tutorials once played
    Kind kind = Kind::stage;
    bool isLog = false;  // its completion is reported to analytics
    // When it starts: stage tutorials name the stage in condi.target; wave-end tutorials wait for
    // kind "Wave" with the wave number in condi.count.
    CondiInfo condi;
    std::string actionName;  // the tutorial director's routine that plays it
    std::string actionVal;   // that routine's argument; empty: none

    DEEPVAULT_JSON_FIELDS(id, kind, isLog, condi, actionName, actionVal)
};

struct TutorialDataSet : DataBase {
    engine::Dictionary<std::string, TutorialData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Tutorial : public TableBase<Tutorial, TutorialDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Tutorial;
    using Data = TutorialData;
    using Kind = TutorialData::Kind;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // The first stage row, in table order, whose condition is exactly ("Stage", 0 enter, the
    // stage); lobby and onTab rows never count. nullopt when none.
    static std::optional<std::string> GetStageEnterTutorial(std::string_view stageId);
    // Every stage row whose condition names the stage, whatever its condition kind, in table order.
    static std::vector<std::string> GetTutorialInStages(std::string_view stageId);
    // The first stage row waiting for the end of wave waveNo ("Wave", any event number, count
    // waveNo) of the stage; nullopt when none.
    static std::optional<std::string> GetTutorialInWaveEnd(std::string_view stageId, int32_t waveNo);
    // The stage of the first row: the one the tutorial scene plays. Throws std::out_of_range on an
    // empty table; a first row without a target logs and gives an empty id.
    static std::string GetTutorialSceneStage();
};

}  // namespace Tables
